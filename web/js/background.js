// The page's side of its workers (worker.js): one worker per kind of work, a job at a time; a
// new job ends the one before by ending its worker, and a worker that fails is replaced.
import { WORKER_FUNCTIONS } from './worker.js';

let scriptAddress = null;

// The worker's script as a Blob address: the engine's script (engine.js, one function) and the
// worker's functions, as text, since a worker's script cannot come from a file:// page's files.
function workerAddress() {
  if (scriptAddress) return scriptAddress;
  const text = [
    telvanaEngineScript.toString(),
    ...WORKER_FUNCTIONS.map(String),
    'startWorker(self, telvanaEngineScript());',
  ].join('\n');
  scriptAddress = URL.createObjectURL(new Blob([text], { type: 'text/javascript' }));
  return scriptAddress;
}

let jobs = 0;

export class Background {
  constructor() {
    this.worker = null;
    this.current = 0;
  }

  // Runs job ({kind, …}); onMessage gets each of its messages: parts of its answer, the last
  // one with done, or {failure} (the message of what failed).
  run(job, onMessage) {
    this.cancel();
    const id = ++jobs;
    try {
      if (!this.worker) this.worker = new Worker(workerAddress());
    } catch (error) {
      // A page whose Content-Security-Policy forbids workers from blob: addresses.
      onMessage({ id, failure: String(error.message || error) });
      return;
    }
    this.current = id;
    const finish = (message) => {
      if (message.failure !== undefined) this.stop();
      if (message.done || message.failure !== undefined) this.current = 0;
      onMessage(message);
    };
    this.worker.onmessage = (event) => {
      if (event.data.id === id) finish(event.data);
    };
    this.worker.onerror = (event) => {
      event.preventDefault();
      finish({ id, failure: event.message || '' });
    };
    this.worker.postMessage({ ...job, id });
    // The job's own handle: further parts of it sent ({kind, …}), or it ended; neither reaches
    // a job that came after it.
    return {
      send: (part) => {
        if (this.current === id) this.worker.postMessage({ ...part, id });
      },
      cancel: () => {
        if (this.current === id) this.stop();
      },
    };
  }

  // Ends the job that runs, if one does: nothing more comes of it.
  cancel() {
    if (this.current) this.stop();
  }

  stop() {
    if (this.worker) this.worker.terminate();
    this.worker = null;
    this.current = 0;
  }
}
