// よくかける通話から1ヶ月を見積もる: a usage profile typed in, a few rows of calls alike (how many,
// how long, where, when), answered as telvana-calc --profile FILE --plans answers it: the engine
// reads the rows by the profile's rules and reports the log with each row written out that many
// times. A bad row keeps what was typed and says why beside it. The rows are one of the page's
// choices (state.js): kept in the address and in localStorage.
import { $, withWholeNames } from './shared.js';
import { reportView } from './month.js';

const MOST_ROWS = 50;
const LONGEST = 64; // the longest text of a box that is kept
const NUMBER = /^-?(?:\d+\.?\d*|\.\d+)(?:e[+-]?\d+)?$/i;

function firstRows(context) {
  const { far, zone } = context.tables;
  const at = (names, name) => Math.max(0, names.indexOf(name));
  return [
    { count: '30', minutes: context.engine.writeNumber(3), far: 0, zone: 0 },
    { count: '8', minutes: context.engine.writeNumber(15), far: at(far, '60～100km'), zone: at(zone, '土日夜間') },
  ];
}

function faultText(context, fault, most) {
  return {
    count: '回数は1以上の整数で入力してください。',
    many: '1行の回数は' + most + '回までです。行を分けてください。',
    minutes: '利用時間は数で入力してください（例: ' + context.example + '）。',
    negative: '利用時間は0以上で入力してください。',
  }[fault];
}

// A box's text in the address: a number it reads as, as JavaScript writes it (the same in every
// language), else the text as typed, so that a bad row comes back as it was.
function addressText(context, text, read) {
  return read !== null && context.engine.readNumber(text) === read ? String(read) : text;
}

// The box's text of an address's: a number in the browser's notation, exactly that double.
function boxText(context, text) {
  if (!NUMBER.test(text)) return text;
  const value = Number(text);
  const written = context.engine.writeNumber(value);
  return context.engine.readNumber(written) === value ? written : text;
}

// The rows as the address holds them: COUNT*MINUTES*DISTANCE*TIME, rows joined by ~, each text
// URI-encoded.
function encodeRows(context, rows) {
  return rows.map((row) => {
    const read = context.engine.profileRow(row.count, row.minutes);
    const count = read.fault === 'count' || read.fault === 'many' ? row.count : String(read.count);
    const minutes = addressText(context, row.minutes, read.minutes);
    return [count, minutes].map(encodeURIComponent).concat([row.far, row.zone]).join('*');
  }).join('~');
}

// The rows of an address's text, or null when it holds none this page reads.
function decodeRows(context, text) {
  const { far, zone } = context.tables;
  const rows = text.split('~').map((part) => {
    const fields = part.split('*');
    if (fields.length !== 4) return null;
    let count, minutes;
    try {
      [count, minutes] = fields.slice(0, 2).map(decodeURIComponent);
    } catch {
      return null;
    }
    const [f, z] = fields.slice(2).map((v) => (/^\d{1,2}$/.test(v) ? Number(v) : -1));
    const sound = count.length <= LONGEST && minutes.length <= LONGEST && f >= 0 && f < far.length && z >= 0 && z < zone.length;
    return sound ? { count, minutes: boxText(context, minutes), far: f, zone: z } : null;
  });
  return rows.length <= MOST_ROWS && rows.every((row) => row) ? rows : null;
}

// The answer: each row's message, the summary, the bars and the report's table.
function answer(context, rows) {
  const summary = $('profile-summary');
  const out = $('profile-result');
  out.textContent = '';
  const lines = ['回数,利用時間,距離区分,時間帯'];
  let bad = 0;
  rows.forEach((row, i) => {
    const read = context.engine.profileRow(row.count, row.minutes);
    $('profile-error-' + i).textContent = read.fault ? faultText(context, read.fault, read.most) : '';
    $('profile-count-' + i).setAttribute('aria-invalid', String(read.fault === 'count' || read.fault === 'many'));
    $('profile-minutes-' + i).setAttribute('aria-invalid', String(read.fault === 'minutes' || read.fault === 'negative'));
    if (read.fault) bad++;
    else lines.push(read.count + ',' + String(read.minutes) + ',' + row.far + ',' + row.zone);
  });
  // What a print shows in place of the boxes and lists, once the rows are the user's own.
  $('profile-title').parentElement.toggleAttribute('data-own', JSON.stringify(rows) !== JSON.stringify(firstRows(context)));
  $('profile-rows-text').textContent = rows.map((row) => row.count + '回 × ' + row.minutes + '分 ' +
    context.tables.far[row.far] + ' ' + context.tables.zone[row.zone]).join('、');
  if (bad) {
    summary.textContent = bad + '行に誤りがあります。直すと結果を表示します。';
    return;
  }
  const report = context.engine.profilePlans(lines.join('\n') + '\n', '利用パターン');
  if (report.error !== undefined) {
    summary.textContent = report.error;
    return;
  }
  const chosen = report.bars.find((b) => b.chosen);
  summary.replaceChildren(withWholeNames(context, rows.length + '行、' + report.calls + '通話です。おすすめは' + chosen.carrier +
    (chosen.plans ? '（' + chosen.plans + '）' : '（プランなし）') + 'で、' + chosen.bestText + '円です。'));
  // The answer and the bars first; each carrier's rows, long on a phone, one tap away.
  const [heading, answerBox, bars, rowsView] = reportView(context, report, '見積もった1ヶ月（' + report.calls + '通話）', 'profile');
  const details = document.createElement('details');
  const title = document.createElement('summary');
  title.textContent = '事業者ごとのプランの合計と節約額';
  details.append(title, rowsView);
  out.append(heading, answerBox, bars, details);
}

// A labelled control of row i, in its own cell of the row.
function field(item, i, labelText, control, id) {
  const label = document.createElement('label');
  label.htmlFor = id;
  label.textContent = labelText;
  control.id = id;
  control.setAttribute('aria-describedby', 'profile-error-' + i);
  const cell = document.createElement('span');
  cell.className = 'profile-field';
  cell.append(label, control);
  item.append(cell);
  return control;
}

function box(item, i, labelText, id, value, mode) {
  const input = field(item, i, labelText, document.createElement('input'), id);
  Object.assign(input, { value, inputMode: mode, autocomplete: 'off' });
  input.size = 5;
  return input;
}

function bandList(item, i, labelText, id, names, chosen) {
  const select = field(item, i, labelText, document.createElement('select'), id);
  names.forEach((name, n) => select.add(new Option(name, String(n), false, n === chosen)));
  return select;
}

// Row i's fieldset: its boxes, bands, remove button and message; changed() after each change.
function rowElement(context, rows, i, changed, remove) {
  const row = rows[i];
  const item = document.createElement('fieldset');
  item.className = 'profile-row';
  const legend = document.createElement('legend');
  legend.textContent = '通話 ' + (i + 1);
  item.append(legend);
  const count = box(item, i, '回数', 'profile-count-' + i, row.count, 'numeric');
  count.addEventListener('input', () => changed(() => (row.count = count.value)));
  const minutes = box(item, i, '利用時間（分）', 'profile-minutes-' + i, row.minutes, 'decimal');
  minutes.addEventListener('input', () => changed(() => (row.minutes = minutes.value)));
  const far = bandList(item, i, '距離区分', 'profile-far-' + i, context.tables.far, row.far);
  far.addEventListener('change', () => changed(() => (row.far = Number(far.value))));
  const zone = bandList(item, i, '時間帯', 'profile-zone-' + i, context.tables.zone, row.zone);
  zone.addEventListener('change', () => changed(() => (row.zone = Number(zone.value))));
  const button = document.createElement('button');
  Object.assign(button, { type: 'button', id: 'profile-remove-' + i, textContent: '削除', disabled: rows.length === 1 });
  button.setAttribute('aria-label', '通話 ' + (i + 1) + 'を削除');
  button.addEventListener('click', () => remove(i));
  const error = document.createElement('p');
  Object.assign(error, { className: 'error', id: 'profile-error-' + i });
  item.append(button, error);
  return item;
}

// Sets up the editor; gives the rows as one of the page's choices for state.js: their address
// text, and the rows of an address's text shown (false when it holds none).
export function setupProfile(context) {
  const rows = firstRows(context);
  const first = encodeRows(context, rows);
  const list = $('profile-rows');
  const render = (focusId) => {
    list.replaceChildren(...rows.map((_, i) => rowElement(context, rows, i, (change) => {
      change();
      answer(context, rows);
    }, (at) => {
      rows.splice(at, 1);
      render('profile-count-' + Math.min(at, rows.length - 1));
      list.dispatchEvent(new Event('change', { bubbles: true }));
    })));
    answer(context, rows);
    if (focusId) $(focusId).focus();
  };
  $('profile-add').addEventListener('click', () => {
    if (rows.length >= MOST_ROWS) return;
    rows.push({ count: '1', minutes: context.engine.writeNumber(3), far: 0, zone: 0 });
    render('profile-count-' + (rows.length - 1));
    list.dispatchEvent(new Event('change', { bubbles: true }));
  });
  render();
  return {
    key: 'profile',
    longest: MOST_ROWS * (LONGEST * 2 + 8),
    owns: (target) => list.contains(target),
    text: () => (encodeRows(context, rows) === first ? '' : encodeRows(context, rows)),
    apply: (text) => {
      const read = text === '' ? firstRows(context) : decodeRows(context, text);
      if (!read) return false;
      rows.splice(0, rows.length, ...read);
      render();
      return true;
    },
  };
}
