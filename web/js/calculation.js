// 料金の計算: the minutes and the bands read, the six charges shown and announced.
import { $, quoted } from './shared.js';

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

// One announcement: the cheapest first (ties joined), then the others from the cheapest up.
function announcement(context, result) {
  const yen = (comp) => result.figures[comp] + '円';
  const first = result.order[0];
  const others = result.order.filter((comp) => !(result.cheapest & (1 << comp)));
  let text = '最安 ' + context.carriersText(result.cheapest) + ' ' + yen(first);
  if (others.length) text += '。' + others.map((comp) => context.names[comp] + ' ' + yen(comp)).join('、');
  return text;
}

function refuse(context, rows, result) {
  const box = $('minutes');
  const note = $('minutes-note');
  showFigures(rows, null);
  note.textContent = result.status === 'unreadable'
    ? quoted(box.value) + 'は分の数として読めません（例: ' + context.example + '）'
    : quoted(box.value) + '分では料金が大きすぎて計算できません';
  box.setAttribute('aria-invalid', 'true');
  $('announce').textContent = note.textContent;
  box.focus();
  box.select();
}

// Sets up the form; gives the calculation, which reads the form and shows its result.
export function setupCalculation(context) {
  for (const [id, list] of [['far', context.tables.far], ['zone', context.tables.zone]]) {
    const select = $(id);
    list.forEach((name, i) => select.add(new Option(name, String(i))));
  }
  const rows = figureRows(context);
  const calculate = () => {
    const result = context.engine.calculate($('minutes').value, Number($('far').value), Number($('zone').value));
    if (result.status !== 'ok') {
      refuse(context, rows, result);
      return;
    }
    $('minutes-note').textContent = '';
    $('minutes').removeAttribute('aria-invalid');
    showFigures(rows, result);
    $('announce').textContent = announcement(context, result);
  };
  $('calc').addEventListener('submit', (event) => {
    event.preventDefault();
    calculate();
  });
  return calculate;
}
