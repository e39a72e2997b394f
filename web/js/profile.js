// 1か月の通話（入力）: a usage profile typed in, a few rows of calls alike (how many, how long,
// where, when), answered as telvana-calc --profile FILE --plans answers it: the engine reads the
// rows by the profile's rules and reports the log with each row written out that many times.
// The rows are kept in localStorage; a bad row keeps what was typed and says why beside it.
import { $ } from './shared.js';
import { reportTable } from './month.js';
import { barChart } from './bars.js';

const STORAGE_KEY = 'telvana-profile';

function firstRows(context) {
  const { far, zone } = context.tables;
  const at = (names, name, fallback) => Math.max(0, names.indexOf(name) >= 0 ? names.indexOf(name) : fallback);
  return [
    { count: '30', minutes: context.engine.writeNumber(3), far: 0, zone: 0 },
    { count: '8', minutes: context.engine.writeNumber(15), far: at(far, '60～100km', 4), zone: at(zone, '土日夜間', 1) },
  ];
}

function keptRows(context) {
  try {
    const rows = JSON.parse(window.localStorage.getItem(STORAGE_KEY) ?? 'null');
    const { far, zone } = context.tables;
    const sound = Array.isArray(rows) && rows.length <= 50 && rows.every((r) => r && typeof r.count === 'string' &&
      typeof r.minutes === 'string' && r.count.length <= 64 && r.minutes.length <= 64 &&
      Number.isInteger(r.far) && r.far >= 0 && r.far < far.length && Number.isInteger(r.zone) && r.zone >= 0 && r.zone < zone.length);
    return sound ? rows : null;
  } catch {
    return null;
  }
}

function keep(rows) {
  try {
    window.localStorage.setItem(STORAGE_KEY, JSON.stringify(rows));
  } catch {
    // no storage: the rows stay on the page
  }
}

function faultText(context, fault, most) {
  return {
    count: '回数は1以上の整数で入力してください。',
    many: '1行の回数は' + most + '回までです。行を分けてください。',
    minutes: '利用時間は数で入力してください（例: ' + context.example + '）。',
    negative: '利用時間は0以上で入力してください。',
  }[fault];
}

function options(select, names, chosen) {
  names.forEach((name, i) => select.add(new Option(name, String(i), false, i === chosen)));
}

export function setupProfile(context) {
  const list = $('profile-rows');
  const summary = $('profile-summary');
  const out = $('profile-result');
  let rows = keptRows(context) ?? firstRows(context);

  const answer = () => {
    keep(rows);
    out.textContent = '';
    const lines = ['回数,利用時間,距離区分,時間帯'];
    let bad = 0;
    rows.forEach((row, i) => {
      const read = context.engine.profileRow(row.count, row.minutes);
      const error = $('profile-error-' + i);
      error.textContent = read.fault ? faultText(context, read.fault, read.most) : '';
      for (const id of ['profile-count-' + i, 'profile-minutes-' + i]) {
        const which = id.startsWith('profile-count') ? ['count', 'many'] : ['minutes', 'negative'];
        $(id).setAttribute('aria-invalid', String(which.includes(read.fault)));
      }
      if (read.fault) bad++;
      else lines.push(read.count + ',' + String(read.minutes) + ',' + row.far + ',' + row.zone);
    });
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
    summary.textContent = rows.length + '行、' + report.calls + '通話です。' + (chosen
      ? 'おすすめは' + chosen.carrier + (chosen.plans ? '（' + chosen.plans + '）' : '（プランなし）') + 'で、' + chosen.bestText + '円です。'
      : '');
    out.append(barChart(report), reportTable(report));
    out.querySelector('table').id = 'profile-table';
  };

  const render = (focusId) => {
    list.textContent = '';
    rows.forEach((row, i) => {
      const item = document.createElement('fieldset');
      item.className = 'profile-row';
      const legend = document.createElement('legend');
      legend.textContent = '通話 ' + (i + 1);
      item.append(legend);
      const field = (labelText, control, id) => {
        const label = document.createElement('label');
        label.htmlFor = id;
        label.textContent = labelText;
        control.id = id;
        control.setAttribute('aria-describedby', 'profile-error-' + i);
        const wrap = document.createElement('span');
        wrap.className = 'profile-field';
        wrap.append(label, control);
        item.append(wrap);
        return control;
      };
      const count = field('回数', document.createElement('input'), 'profile-count-' + i);
      count.inputMode = 'numeric';
      count.value = row.count;
      count.size = 5;
      count.addEventListener('input', () => { row.count = count.value; answer(); });
      const minutes = field('利用時間（分）', document.createElement('input'), 'profile-minutes-' + i);
      minutes.inputMode = 'decimal';
      minutes.value = row.minutes;
      minutes.size = 5;
      minutes.addEventListener('input', () => { row.minutes = minutes.value; answer(); });
      const far = field('距離区分', document.createElement('select'), 'profile-far-' + i);
      options(far, context.tables.far, row.far);
      far.addEventListener('change', () => { row.far = Number(far.value); answer(); });
      const zone = field('時間帯', document.createElement('select'), 'profile-zone-' + i);
      options(zone, context.tables.zone, row.zone);
      zone.addEventListener('change', () => { row.zone = Number(zone.value); answer(); });
      const remove = document.createElement('button');
      remove.type = 'button';
      remove.id = 'profile-remove-' + i;
      remove.textContent = '削除';
      remove.setAttribute('aria-label', '通話 ' + (i + 1) + 'を削除');
      remove.disabled = rows.length === 1;
      remove.addEventListener('click', () => {
        rows.splice(i, 1);
        render(rows.length ? 'profile-count-' + Math.min(i, rows.length - 1) : 'profile-add');
      });
      item.append(remove);
      const error = document.createElement('p');
      error.className = 'error';
      error.id = 'profile-error-' + i;
      item.append(error);
      list.append(item);
    });
    answer();
    if (focusId) $(focusId).focus();
  };

  $('profile-add').addEventListener('click', () => {
    rows.push({ count: '1', minutes: context.engine.writeNumber(3), far: 0, zone: 0 });
    render('profile-count-' + (rows.length - 1));
  });
  render();
}
