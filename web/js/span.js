// The span of call lengths the chart and the cheapest table are drawn over, read from its boxes,
// and the drawing of both for the span and the bands and plans chosen: a narrow span at once, a
// wide one in a worker, the old chart and table gone meanwhile.
import { MINUTES_MAX, PROGRESS_AFTER_MS, SPAN_AT_ONCE_MINUTES, SPAN_MAX_MINUTES, TYPING_PAUSE_MS } from './data.js';
import { $, choicesText, quoted, withWholeNames } from './shared.js';
import { Background } from './background.js';
import { clearChart, drawChart } from './chart.js';
import { clearCheapest, showCheapest } from './cheapest.js';

// Why the span from `from` to `to` (numbers or null when unreadable) is not drawn, or ''.
function spanRefusal(context, from, to) {
  const write = context.engine.writeNumber;
  if (from === null || to === null) {
    return quoted(from === null ? $('span-from').value : $('span-to').value) + 'は分の数として読めません（例: ' + context.example + '）';
  }
  if (from < 0 || to < 0 || from > MINUTES_MAX || to > MINUTES_MAX) {
    return '最初と最後は0～' + write(MINUTES_MAX) + '分（31日）の利用時間にしてください。';
  }
  if (!(to > from) || to - from > SPAN_MAX_MINUTES) {
    return '最後は最初より大きく、幅は' + write(SPAN_MAX_MINUTES) + '分までにしてください。';
  }
  return '';
}

// The span in the boxes with the bands and plans it is drawn for, or null when it is refused.
function spanRequest(context) {
  const { engine } = context;
  const from = engine.readNumber($('span-from').value);
  const to = engine.readNumber($('span-to').value);
  const refused = spanRefusal(context, from, to);
  $('span-note').textContent = refused;
  if (refused) return null;
  const far = Number($('far').value), zone = Number($('zone').value), record = engine.record();
  const title = choicesText(context, far, zone, record) + '、' + engine.writeNumber(from) + '～' + engine.writeNumber(to) + '分';
  return { far, zone, from, to, record, title };
}

function clearSpan() {
  clearChart();
  clearCheapest();
  $('span-heading').textContent = '';
  $('cheapest-for').textContent = '';
}

// The cheapest table of request's span, with what it is for; the note when no second is in it.
function showRuns(context, request, intervals) {
  const write = context.engine.writeNumber;
  $('span-heading').replaceChildren(withWholeNames(context, request.title));
  $('cheapest-for').replaceChildren(withWholeNames(context, request.title));
  showCheapest(context, intervals);
  if (!intervals.length) {
    $('span-note').textContent = write(request.from) + '分より長く' + write(request.to) + '分までに、1秒単位の利用時間はありません。範囲を広げてください。';
  }
}

// Shows that the span is being worked out once that takes longer than a moment; gives a
// function that ends the showing.
function showWorking() {
  const status = $('span-status');
  $('span-section').setAttribute('aria-busy', 'true');
  const timer = setTimeout(() => {
    status.hidden = false;
  }, PROGRESS_AFTER_MS);
  return () => {
    clearTimeout(timer);
    status.hidden = true;
    $('span-section').removeAttribute('aria-busy');
  };
}

// A wide span in the worker: the table as soon as it comes, then the chart.
function drawInWorker(context, background, request) {
  const stopShowing = showWorking();
  let intervals = null;
  // The chart's width in device pixels: the steps that fall in one pixel are drawn as one.
  const columns = Math.ceil(Math.max(280, $('chart').clientWidth || 600) * (window.devicePixelRatio || 1));
  background.run({ kind: 'span', ...request, columns, symbols: context.symbols }, (message) => {
    if (message.failure !== undefined) {
      $('span-note').textContent = 'グラフと表を作れませんでした（' + message.failure + '）。範囲を狭めてもう一度試してください。';
    } else if (message.intervals === null || message.lines === null) {
      $('span-note').textContent = '料金が大きすぎてグラフにできません。';
      clearSpan();
    } else if (message.intervals) {
      intervals = message.intervals;
      showRuns(context, request, intervals);
    } else if (message.lines) {
      drawChart(context, request, { lines: message.lines, intervals });
    }
    if (message.done || message.failure !== undefined) stopShowing();
  });
  return stopShowing;
}

// Sets up the span's form; gives the drawing for the boxes and choices as they stand.
export function setupSpan(context) {
  const background = new Background();
  let stopShowing = () => {};
  const draw = () => {
    background.cancel();
    stopShowing();
    const request = spanRequest(context);
    clearSpan();
    if (!request) return;
    if (request.to - request.from > SPAN_AT_ONCE_MINUTES) {
      stopShowing = drawInWorker(context, background, request);
      return;
    }
    const data = context.engine.steps(request.far, request.zone, request.from, request.to);
    if (!data) {
      $('span-note').textContent = '料金が大きすぎてグラフにできません。';
      return;
    }
    showRuns(context, request, data.intervals);
    drawChart(context, request, data);
  };
  let pause = 0;
  for (const id of ['span-from', 'span-to']) {
    $(id).addEventListener('input', () => {
      clearTimeout(pause);
      pause = setTimeout(draw, TYPING_PAUSE_MS / 2);
    });
  }
  $('span').addEventListener('submit', (event) => {
    event.preventDefault();
    clearTimeout(pause);
    draw();
  });
  return draw;
}
