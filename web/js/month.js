// 1か月の通話: a log chosen or dropped, decoded here as telvana-calc decodes one (UTF-8 with or
// without a byte-order mark, UTF-16 with one, else Shift_JIS), its lines read and reported by
// the engine as --log FILE --plans reports them.
import { $, quoted } from './shared.js';
import { barChart } from './bars.js';

function decode(bytes) {
  const has = (...mark) => mark.every((b, i) => bytes[i] === b);
  if (has(0xef, 0xbb, 0xbf)) return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  if (has(0xff, 0xfe)) return new TextDecoder('utf-16le', { fatal: true }).decode(bytes);
  if (has(0xfe, 0xff)) return new TextDecoder('utf-16be', { fatal: true }).decode(bytes);
  try {
    return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  } catch {
    return new TextDecoder('shift_jis', { fatal: true }).decode(bytes);
  }
}

function errorParagraph(text) {
  const p = document.createElement('p');
  p.className = 'error';
  p.textContent = text;
  return p;
}

const COLUMNS = ['carrier', 'kind', 'plans', 'condition', 'total', 'saving'];

export function reportTable(report) {
  const table = document.createElement('table');
  table.id = 'log-table';
  table.innerHTML = '<caption>プランの効果</caption><thead><tr><th scope="col">事業者</th><th scope="col">区分</th><th scope="col">プラン</th><th scope="col">条件</th><th scope="col">合計</th><th scope="col">節約額</th></tr></thead><tbody></tbody>';
  const add = (row) => {
    const tr = table.tBodies[0].insertRow();
    for (const key of COLUMNS) {
      const cell = tr.insertCell();
      cell.textContent = row[key];
      if (key === 'total' || key === 'saving') cell.className = 'figure';
    }
  };
  for (const section of report.sections) section.rows.forEach(add);
  report.whole.forEach(add);
  return table;
}

function showLog(context, file, bytes) {
  const out = $('log-result');
  out.textContent = '';
  let text;
  try {
    text = decode(bytes);
  } catch {
    out.append(errorParagraph(quoted(file.name) + 'は UTF-8、UTF-16（BOM付き）、Shift_JIS のどれとしても読めません。UTF-8 で保存し直してください。'));
    return;
  }
  const report = context.engine.logPlans(text, file.name);
  if (report.error !== undefined) {
    out.append(errorParagraph(report.error));
    return;
  }
  const lead = document.createElement('p');
  lead.textContent = quoted(file.name) + ': ' + report.calls + '通話。各事業者の合計と、プランごとの節約額（円）です（月額料金は含みません）。';
  out.append(lead, barChart(report), reportTable(report));
}

export function setupMonth(context) {
  const readLog = async (file) => {
    if (file) showLog(context, file, new Uint8Array(await file.arrayBuffer()));
  };
  // Emptied once read, so that choosing the same file again (saved anew) reads it again.
  $('log-file').addEventListener('change', async (event) => {
    await readLog(event.target.files[0]);
    event.target.value = '';
  });
  const drop = $('drop');
  drop.addEventListener('dragover', (event) => {
    event.preventDefault();
    drop.classList.add('over');
  });
  drop.addEventListener('dragleave', () => drop.classList.remove('over'));
  drop.addEventListener('drop', (event) => {
    event.preventDefault();
    drop.classList.remove('over');
    readLog(event.dataTransfer.files[0]);
  });
}
