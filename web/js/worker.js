// The page's long work in a Web Worker: a month of calls read from its file as a stream, and the
// cheapest table and the chart over a wide span. A page opened from a file may not start a
// worker from a script file, so the page starts it from text: the engine's script and the text
// of the functions listed in WORKER_FUNCTIONS. Each of them uses only the worker's own globals
// and the others of that list.

// The longest line the engine reads, in bytes; a line held back longer than that many UTF-16
// units is longer in UTF-8 too, so it is handed on to be refused rather than held whole.
const LINE_UNITS_MAX = 4096;

// A worker's start: the engine made once, each job answered with messages {id, …}; a job that
// throws (the engine aborting too) answers {id, failure}.
export function startWorker(scope, createEngine) {
  const ready = createEngine();
  scope.onmessage = async (event) => {
    const job = event.data;
    try {
      const engine = await ready;
      setChoices(engine, job);
      if (job.kind === 'log') await logJob(scope, engine, job);
      else spanJob(scope, engine, job);
    } catch (error) {
      scope.postMessage({ id: job.id, failure: String((error && error.message) || error) });
    }
  };
}

// The page's number symbols and plan record, set in this worker's engine.
function setChoices(engine, job) {
  const s = job.symbols;
  engine.setSymbols(s.decimal, s.group, s.minus, s.plus, s.exponent, s.zero, s.least, s.higher, s.minimum);
  // NTT(2) before NTT(1), so that an NTT(1) plan chosen after an NTT(2) one stands beside it.
  for (const slot of [1, 0, 2, 3, 4, 5, 6, 7]) engine.choosePlan(slot, job.record[slot]);
}

// The cheapest table first, then the chart's step lines, which take longer.
function spanJob(scope, engine, job) {
  const intervals = engine.cheapest(job.far, job.zone, job.from, job.to);
  if (intervals === null) {
    scope.postMessage({ id: job.id, intervals, done: true });
    return;
  }
  scope.postMessage({ id: job.id, intervals });
  const lines = engine.stepLines(job.far, job.zone, job.from, job.to);
  scope.postMessage({ id: job.id, lines: lines && lines.map((line) => thinLine(line, job)), done: true });
}

// A carrier's steps [minutes, yen, …] as the chart can draw them in job.columns columns of
// pixels over the span: where a column holds several steps, its first, lowest, highest and
// last charge in that order, so that the line drawn covers the same pixels.
function thinLine(line, { from, to, columns }) {
  const out = [];
  const column = (minutes) => Math.floor(((minutes - from) / (to - from)) * columns);
  for (let i = 0; i < line.length;) {
    const at = column(line[i][0]);
    let end = i + 1;
    while (end < line.length && column(line[end][0]) === at) end++;
    out.push([line[i][0], line[i][1]]);
    if (end - i > 1) {
      let low = Infinity, high = -Infinity;
      for (let k = i; k < end; k++) {
        low = Math.min(low, line[k][1]);
        high = Math.max(high, line[k][1]);
      }
      out.push([line[i][0], low], [line[i][0], high], [line[end - 1][0], line[end - 1][1]]);
    }
    i = end;
  }
  return out;
}

// The encoding of a log as telvana-calc decides it: from its byte-order mark, else UTF-8 as
// long as its bytes are UTF-8 and Shift_JIS otherwise (`fallback`).
async function logEncoding(file) {
  const start = new Uint8Array(await file.slice(0, 3).arrayBuffer());
  const has = (...mark) => mark.every((b, i) => start[i] === b);
  if (has(0xef, 0xbb, 0xbf)) return { label: 'utf-8' };
  if (has(0xff, 0xfe)) return { label: 'utf-16le' };
  if (has(0xfe, 0xff)) return { label: 'utf-16be' };
  return { label: 'utf-8', fallback: 'shift_jis' };
}

async function logJob(scope, engine, job) {
  const encoding = await logEncoding(job.file);
  let outcome = await readLog(scope, engine, job, encoding.label, Boolean(encoding.fallback));
  if (outcome.undecodable && encoding.fallback) {
    outcome = await readLog(scope, engine, job, encoding.fallback, false);
  }
  scope.postMessage({ id: job.id, ...outcome, done: true });
}

// Whole lines of text handed to reading as they come, the last unfinished one held back (but
// never more than a line the engine reads); the first bad line's message, or ''.
function lineFeeder(reading) {
  let rest = '';
  return (text, last) => {
    rest += text;
    let end = last ? rest.length : rest.lastIndexOf('\n') + 1;
    if (end === 0 && rest.length > LINE_UNITS_MAX) end = rest.length;
    if (end === 0) return '';
    const lines = rest.slice(0, end);
    rest = rest.slice(end);
    return reading.add(lines);
  };
}

// Reads the log as label; {report}, {error} (the engine's message for a bad line or total) or
// {undecodable}. While `tentative` (the encoding not yet sure), a bad line is told only once the
// rest of the file has been found to be in that encoding too.
async function readLog(scope, engine, job, label, tentative) {
  const decoder = new TextDecoder(label, { fatal: true });
  const reading = new engine.LogReading(job.file.name);
  const reader = job.file.stream().getReader();
  const feed = lineFeeder(reading);
  let error = '', read = 0, told = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      let text;
      try {
        text = decoder.decode(value, { stream: !done });
      } catch {
        return { undecodable: true };
      }
      if (!error) error = feed(text, done);
      if (done || (error && !tentative)) break;
      read += value.length;
      if (Date.now() - told > 100) {
        told = Date.now();
        scope.postMessage({ id: job.id, progress: read / job.file.size });
      }
    }
    return error ? { error } : { report: reading.report() };
  } finally {
    reading.delete();
    reader.cancel().catch(() => {});
  }
}

export const WORKER_FUNCTIONS = [startWorker, setChoices, spanJob, thinLine, logEncoding, logJob, lineFeeder, readLog];
export const WORKER_CONSTANTS = { LINE_UNITS_MAX };
