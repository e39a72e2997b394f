// The page's long work in a Web Worker: a month of calls read as its file is streamed to it, and
// the cheapest table and the chart over a wide span. A page opened from a file may not start a
// worker from a script file, so the page starts it from text: the engine's script and the text
// of the functions listed in WORKER_FUNCTIONS. Each of them uses only the worker's own globals
// and the others of that list.

// A worker's start: the engine made once, each job answered with messages {id, …}; a job that
// throws (the engine aborting too) answers {id, failure}.
export function startWorker(scope, createEngine) {
  const ready = createEngine();
  scope.onmessage = async (event) => {
    const job = event.data;
    try {
      const engine = await ready;
      if (job.kind === 'span') spanJob(scope, engine, job);
      else logJob(scope, engine, job);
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
  setChoices(engine, job);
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

// A month of calls, its file's bytes sent by the page piece by piece as it reads them (WebKit
// cannot read a file handed to a worker): 'log' begins it, each 'piece' is handed to the engine
// (which decodes the bytes as telvana-calc does) and answered {ack} (false once the log is
// refused, nothing more needed), 'end' gives the report or the message of what was wrong.
function logJob(scope, engine, job) {
  if (job.kind === 'log') {
    engine.plansBegin(job.name);
    scope.postMessage({ id: job.id, ack: true });
  } else if (job.kind === 'piece') {
    scope.postMessage({ id: job.id, ack: engine.plansFeedBytes(job.bytes) });
  } else {
    scope.postMessage({ id: job.id, report: engine.plansFinish(), done: true });
  }
}

export const WORKER_FUNCTIONS = [startWorker, setChoices, spanJob, thinLine, logJob];
