// The page: its controls, the chart and the log. Every charge, rule and number read or written
// comes from the engine (engine.js); these modules only place and show them. What is shown is
// always the answer to what is chosen: each change of an input shows its result.
import { $, localeSymbols, pageContext } from './shared.js';
import { setupCalculation } from './calculation.js';
import { setupPlans } from './plans.js';
import { setupSpan } from './span.js';
import { setupMonth } from './month.js';
import { keepChoices } from './state.js';
import { keepOffline } from './offline.js';
import { describeLog } from './logformat.js';
import { setupProfile } from './profile.js';

function start(engine, symbols) {
  const context = pageContext(engine, symbols);
  // The first figures before anything else is built.
  const calculate = setupCalculation(context);
  calculate();
  performance.mark('telvana-first-figures');
  const draw = setupSpan(context);
  const choicesChanged = () => {
    calculate();
    draw();
  };
  const plans = setupPlans(context, choicesChanged);
  for (const id of ['far', 'zone']) $(id).addEventListener('change', choicesChanged);
  setupMonth(context);
  const profile = setupProfile(context);
  describeLog(context);
  // The choices of the address or of the last visit, shown before the page's first paint.
  if (keepChoices(context, plans, choicesChanged, [profile])) calculate();
  // The engine for the page's tests, which compare it with the desktop program case by case.
  window.telvanaEngine = engine;
  draw();
  document.documentElement.dataset.ready = 'true';
  keepOffline();
}

// engine.js, a classic script before this one, holds the engine's script in one function; its
// WebAssembly is compiled at once (it is small), so the engine is ready when the factory returns.
start(telvanaEngineScript()(), localeSymbols());
