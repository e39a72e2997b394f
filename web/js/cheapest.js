// The cheapest carriers by whole seconds of call, one row per run of seconds; each row's data
// keeps the run's minutes and bound texts.
import { $, withWholeNames } from './shared.js';

export function showCheapest(context, intervals) {
  const body = $('cheapest').tBodies[0];
  body.textContent = '';
  for (const interval of intervals) {
    const row = body.insertRow();
    row.dataset.first = String(interval.first);
    row.dataset.last = String(interval.last);
    row.dataset.carriers = String(interval.carriers);
    row.dataset.low = String(interval.low);
    row.dataset.high = String(interval.high);
    row.dataset.lowText = interval.lowText;
    row.dataset.over = interval.over;
    row.dataset.upTo = interval.upTo;
    row.dataset.highText = interval.highText;
    row.insertCell().textContent = interval.seconds;
    row.insertCell().append(withWholeNames(context, context.carriersText(interval.carriers)));
    row.insertCell().textContent = interval.lowText === interval.highText ? interval.lowText : interval.lowText + '～' + interval.highText;
  }
}

export function clearCheapest() {
  $('cheapest').tBodies[0].textContent = '';
}
