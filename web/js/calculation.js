// 料金の計算: the minutes and the bands read, the six charges shown and announced. Every change
// of the minutes, a band or a plan shows its figures at once; the announcement waits until
// typing rests, so that one result is announced once.
import { MINUTES_MAX, TYPING_PAUSE_MS } from './data.js';
import { $, choicesText, quoted, withWholeNames } from './shared.js';

// The six figures' rows, one per carrier, in the figures table.
function figureRows(context) {
  return context.names.map((name, comp) => {
    const row = document.createElement('tr');
    row.innerHTML = '<th scope="row"></th><td class="figure"></td><td class="mark"></td>';
    row.cells[0].textContent = name;
    row.dataset.comp = String(comp);
    $('figures').tBodies[0].append(row);
    return row;
  });
}

function showFigures(rows, result) {
  rows.forEach((row, comp) => {
    const cheapest = result && (result.cheapest & (1 << comp)) !== 0;
    row.cells[1].textContent = result ? result.figures[comp] + '円' : '';
    row.cells[1].dataset.figure = result ? result.figures[comp] : '';
    row.cells[2].textContent = cheapest ? '最安' : '';
    row.classList.toggle('cheapest', cheapest);
  });
}

// Why the page does not compute result, or '' when it does.
function refusal(context, result, typed) {
  const reach = '0～' + context.engine.writeNumber(MINUTES_MAX) + '分（31日）の利用時間を入れてください。';
  if (result.status === 'unreadable') return quoted(typed) + 'は分の数として読めません（例: ' + context.example + '）。';
  if (result.minutes < 0) return quoted(typed) + '分は負の利用時間です。' + reach;
  if (result.minutes > MINUTES_MAX) return quoted(typed) + '分は1ヶ月より長い利用時間です。' + reach;
  if (result.status !== 'ok') return quoted(typed) + '分では料金が大きすぎて計算できません。';
  return '';
}

// The form's state and result, shown; the announcement's text.
function showResult(context, rows) {
  const box = $('minutes');
  const far = Number($('far').value), zone = Number($('zone').value);
  const result = context.engine.calculate(box.value, far, zone);
  const refused = refusal(context, result, box.value);
  $('minutes-note').textContent = refused;
  if (refused) box.setAttribute('aria-invalid', 'true');
  else box.removeAttribute('aria-invalid');
  showFigures(rows, refused ? null : result);
  $('figures-for').replaceChildren(refused ? '' : withWholeNames(context,
    context.engine.writeNumber(result.minutes) + '分、' + choicesText(context, far, zone, context.engine.record())));
  // The engine's announcement: the cheapest first (ties joined), then the others from the
  // cheapest up, as the window's.
  $('summary').replaceChildren(refused ? '' : withWholeNames(context, '最安 ' + context.carriersText(result.cheapest) +
    ' ' + result.figures[result.order[0]] + '円（' + $('figures-for').textContent + '）'));
  return { refused, text: refused || result.announcement };
}

// The cheapest charge in a bar at the foot of the screen while the figures are out of sight
// (choosing plans on a phone, far below them); for the eye only, the announcement tells it.
function keepSummaryInSight() {
  const summary = $('summary');
  let figuresInSight = true;
  const update = () => {
    summary.hidden = figuresInSight || summary.textContent === '';
  };
  new IntersectionObserver((entries) => {
    figuresInSight = entries[entries.length - 1].isIntersecting;
    update();
  }).observe($('figures'));
  new MutationObserver(update).observe(summary, { childList: true });
}

// Sets up the form; gives calculate({typing, submitted}), which shows the result of the form as
// it stands: announced after a pause while typing, at once otherwise; a refusal after 計算 or
// Enter puts the cursor back in the box.
export function setupCalculation(context) {
  for (const [id, list] of [['far', context.tables.far], ['zone', context.tables.zone]]) {
    const select = $(id);
    list.forEach((name, i) => select.add(new Option(name, String(i))));
  }
  const rows = figureRows(context);
  keepSummaryInSight();
  let pause = 0;
  const announce = (text) => {
    clearTimeout(pause);
    if ($('announce').textContent !== text) $('announce').textContent = text;
  };
  const calculate = ({ typing = false, submitted = false } = {}) => {
    const { refused, text } = showResult(context, rows);
    clearTimeout(pause);
    if (typing) pause = setTimeout(() => announce(text), TYPING_PAUSE_MS);
    else announce(text);
    if (refused && submitted) {
      $('minutes').focus();
      $('minutes').select();
    }
  };
  $('calc').addEventListener('submit', (event) => {
    event.preventDefault();
    calculate({ submitted: true });
  });
  $('minutes').addEventListener('input', () => calculate({ typing: true }));
  return calculate;
}
