// 1ヶ月の通話: a log chosen or dropped, streamed to a worker piece by piece (the engine there
// decoding its bytes as telvana-calc does) and reported as
// telvana-calc --log FILE --plans reports it: the answer first (its opening sentences and
// notes), then each carrier's rows. The report stands until a new one is complete: a failure
// says what happened and keeps it.
import { PROGRESS_AFTER_MS } from './data.js';
import { $, quoted, withWholeNames } from './shared.js';
import { Background } from './background.js';
import { barChart } from './bars.js';

// A paragraph of text; with context, the names in it kept whole.
function paragraph(text, className, context) {
  const p = document.createElement('p');
  if (className) p.className = className;
  if (context) p.append(withWholeNames(context, text));
  else p.textContent = text;
  return p;
}

// The highlighted answer: the report's opening sentences (what to choose, the ties, the year
// discounts), then its note on the calls.
function answerBox(context, report, id) {
  const box = document.createElement('div');
  box.id = id;
  box.className = 'answer';
  for (const sentence of report.opening) box.append(paragraph(sentence, '', context));
  if (report.calls) box.append(paragraph(report.note, 'notes', context));
  return box;
}

// One row: the text form's description (and its note), its total and saving; the CSV's fields
// kept in its data.
function reportRow(context, body, row) {
  const tr = body.insertRow();
  Object.assign(tr.dataset, { carrier: row.carrier, kind: row.kind, plans: row.plans, condition: row.condition });
  const plan = tr.insertCell();
  plan.className = 'plan';
  plan.append(withWholeNames(context, row.text));
  if (row.note) plan.append(paragraph(row.note, 'row-note', context));
  for (const [key, label] of [['total', '合計'], ['saving', '節約額']]) {
    const cell = tr.insertCell();
    cell.className = 'figure';
    cell.dataset.label = label;
    cell.dataset.value = row[key];
    cell.textContent = row[key] === '' ? '' : row[key] + '円';
  }
}

// A carrier's block: its name over the table of its rows.
function carrierBlock(context, name, rows) {
  const block = document.createElement('section');
  block.className = 'carrier';
  const heading = document.createElement('h4');
  heading.textContent = name;
  const table = document.createElement('table');
  table.className = 'plan-table';
  table.innerHTML = '<thead><tr><th scope="col">プラン</th><th scope="col">合計</th><th scope="col">節約額</th></tr></thead><tbody></tbody>';
  for (const row of rows) reportRow(context, table.tBodies[0], row);
  block.append(heading, table);
  return block;
}

// A report as the page shows it: its heading, the answer, the month's bars and each carrier's
// rows, in ids beginning with prefix (PREFIX-answer, PREFIX-details).
export function reportView(context, report, headingText, prefix) {
  const heading = document.createElement('h3');
  heading.textContent = headingText;
  const details = document.createElement('div');
  details.id = prefix + '-details';
  for (const section of report.sections) details.append(carrierBlock(context, section.carrier, section.rows));
  details.append(carrierBlock(context, 'ログ全体', report.whole));
  return [heading, answerBox(context, report, prefix + '-answer'), barChart(report), details];
}

function showReport(context, file, report) {
  const out = $('log-result');
  out.textContent = '';
  out.append(...reportView(context, report, quoted(file.name) + 'の通話', 'log'));
}

// What a failure of the worker means, in the page's words.
function failureText(file, failure) {
  const cause = /OOM|memory/i.test(failure) ? 'メモリーが足りません'
    // How Chromium and Firefox tell that a file went or changed after it was chosen.
    : /NotReadable|NotFound|network error/i.test(failure) ? 'ファイルを読めません。移動されたか、読み込み中に変わりました'
      : failure;
  return quoted(file.name) + 'を読み終えられませんでした（' + cause + '）。前の結果はそのまま残しています。';
}

// The status line while a file is read: a bar of the bytes read, once reading takes a while.
function showProgress(file) {
  const status = $('log-status');
  status.textContent = '';
  const bar = document.createElement('progress');
  bar.max = 1;
  bar.value = 0;
  bar.setAttribute('aria-label', quoted(file.name) + 'の読み込み');
  const timer = setTimeout(() => status.append(paragraph(quoted(file.name) + 'を読んでいます…'), bar), PROGRESS_AFTER_MS);
  $('log-section').setAttribute('aria-busy', 'true');
  return {
    bar,
    stop: () => {
      clearTimeout(timer);
      $('log-section').removeAttribute('aria-busy');
    },
  };
}

// The file being read: its progress, stopped when another one takes its place.
let reading = null;

// Streams file to the worker a piece at a time, each once the one before is taken, so that
// no more than a piece is held; the bar shows the bytes read.
function streamFile(job, file, progress, fail) {
  const reader = file.stream().getReader();
  let read = 0;
  const next = async () => {
    try {
      const { done, value } = await reader.read();
      // A file cut short while it is read ends early instead of failing: not reported.
      if (done && read !== file.size) throw new Error('NotReadableError: the file changed while it was read');
      if (done) {
        job.send({ kind: 'end' });
        return;
      }
      read += value.length;
      progress.bar.value = read / file.size;
      job.send({ kind: 'piece', bytes: value });
    } catch (error) {
      job.cancel();
      fail(failureText(file, String(error.message || error)));
    }
  };
  return (more) => {
    if (more) next();
    else job.send({ kind: 'end' });
  };
}

function readLog(context, background, file) {
  if (reading) reading.stop();
  const progress = showProgress(file);
  reading = progress;
  const status = $('log-status');
  const fail = (text) => {
    progress.stop();
    status.textContent = '';
    status.append(paragraph(text, 'error'));
  };
  let taken = null;
  const job = background.run({ kind: 'log', name: file.name }, (message) => {
    if (message.ack !== undefined) taken(message.ack);
    else if (message.failure !== undefined) fail(failureText(file, message.failure));
    else if (message.report.error !== undefined) fail(message.report.error);
    else {
      progress.stop();
      // Told once (the status is polite), for those who do not see the report appear.
      status.replaceChildren(paragraph(quoted(file.name) + 'の通話を読みました。結果は下のとおりです。'));
      showReport(context, file, message.report);
    }
  });
  if (job) taken = streamFile(job, file, progress, fail);
}

export function setupMonth(context) {
  const background = new Background();
  // Emptied once handed on, so that choosing the same file again (saved anew) reads it again.
  $('log-file').addEventListener('change', (event) => {
    const file = event.target.files[0];
    if (file) readLog(context, background, file);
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
    const file = event.dataTransfer.files[0];
    if (file) readLog(context, background, file);
  });
}
