// The span of call lengths the chart and the cheapest table are drawn over, read from its boxes.
import { SPAN_MAX_MINUTES } from './data.js';
import { $, quoted } from './shared.js';
import { clearChart, drawChart } from './chart.js';
import { clearCheapest, showCheapest } from './cheapest.js';

// The steps over the span in the boxes, or null; the note next to the boxes says why not.
function spanSteps(context) {
  const { engine } = context;
  const note = $('span-note');
  const from = engine.readNumber($('span-from').value);
  const to = engine.readNumber($('span-to').value);
  let data = null;
  if (from === null || to === null) {
    note.textContent = quoted(from === null ? $('span-from').value : $('span-to').value) + 'は分の数として読めません（例: ' + context.example + '）';
  } else if (!(data = engine.steps(Number($('far').value), Number($('zone').value), from, to))) {
    note.textContent = '最後は最初より大きく、幅は' + engine.writeNumber(SPAN_MAX_MINUTES) + '分までにしてください';
  } else if (!data.intervals.length) {
    note.textContent = engine.writeNumber(from) + '分より長く' + engine.writeNumber(to) + '分までの1秒単位の通話時間がありません';
  } else {
    note.textContent = '';
  }
  return data && { data, from, to };
}

// Sets up the span's form; gives the drawing, which reads the boxes and draws.
export function setupSpan(context) {
  const draw = () => {
    const drawn = spanSteps(context);
    if (!drawn) {
      clearChart();
      clearCheapest();
      return;
    }
    drawChart(context, drawn.data, drawn.from, drawn.to);
    showCheapest(context, drawn.data);
  };
  $('span').addEventListener('submit', (event) => {
    event.preventDefault();
    draw();
  });
  return draw;
}
