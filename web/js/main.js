// The page: its controls, the chart and the log. Every charge, rule and number read or written
// comes from the engine (engine.js); these modules only place and show them.
import { pageContext } from './shared.js';
import { setupCalculation } from './calculation.js';
import { setupPlans } from './plans.js';
import { setupSpan } from './span.js';
import { setupMonth } from './month.js';

function start(engine) {
  const context = pageContext(engine);
  const calculate = setupCalculation(context);
  setupPlans(context);
  const draw = setupSpan(context);
  setupMonth(context);
  // The engine for the page's tests, which compare it with the desktop program case by case.
  window.telvanaEngine = engine;
  calculate();
  performance.mark('telvana-first-figures');
  draw();
  document.documentElement.dataset.ready = 'true';
}

// engine.js, a classic script before this one, defines the engine's factory.
TelvanaEngine().then(start);
