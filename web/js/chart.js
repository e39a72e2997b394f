// 利用時間と料金: the six charges' step lines over the span, the 最安 strip under them, and the
// legend, as one SVG with a text alternative.
import { COLOURS, DASHES } from './data.js';
import { $, svg } from './shared.js';

// A carrier's colour as the page's scheme (light or dark, page.css) gives it; the attribute's
// colour beside it is the light one, for the SVG taken out of the page.
const colour = (comp, property) => ({ [property]: COLOURS[comp], style: property + ': var(--carrier-' + comp + ')' });

// A round step (1, 2 or 5 times a power of ten) that cuts span into at most about count parts.
function niceStep(span, count) {
  const raw = span / count;
  const power = Math.pow(10, Math.floor(Math.log10(raw)));
  return [1, 2, 5, 10].map((m) => m * power).find((step) => step >= raw);
}

const FONT = { 'font-size': 13, fill: '#111' };

// The yen axis: its labels, measured with the browser's own metrics, set the plot's left edge.
function yenAxis(context, chart, lines) {
  let top = 0;
  for (const line of lines) for (const step of line) top = Math.max(top, step[1]);
  const yStep = niceStep(top || 1, 5);
  const yTop = Math.ceil((top || 1) / yStep) * yStep;
  const labels = [];
  for (let yen = 0; yen <= yTop + yStep / 2; yen += yStep) {
    const text = svg('text', Object.assign({ 'text-anchor': 'end' }, FONT), chart);
    text.textContent = context.engine.writeNumber(yen);
    labels.push([yen, text]);
  }
  const left = 10 + Math.max(...labels.map(([, t]) => t.getComputedTextLength()));
  return { labels, yTop, left };
}

function placeYenLabels(chart, plot, labels) {
  for (const [yen, text] of labels) {
    text.setAttribute('x', plot.left - 6);
    text.setAttribute('y', plot.y(yen) + 4);
    svg('line', { x1: plot.left, x2: plot.right, y1: plot.y(yen), y2: plot.y(yen), stroke: '#ddd', class: 'grid' }, chart);
  }
  // The unit above the yen labels.
  svg('text', Object.assign({ x: plot.left - 6, y: 12, 'text-anchor': 'end', class: 'unit' }, FONT), chart).textContent = '円';
}

// The minutes axis: round ticks, a label left out where it would touch the one before.
function minutesAxis(context, chart, plot, from, to) {
  const xStep = niceStep(to - from, Math.max(2, Math.floor((plot.right - plot.left) / 70)));
  let lastEnd = -Infinity;
  for (let m = Math.ceil(from / xStep) * xStep; m <= to + xStep / 1e6; m += xStep) {
    const text = svg('text', Object.assign({ 'text-anchor': 'middle', y: plot.height - 8 }, FONT), chart);
    text.textContent = context.engine.writeNumber(Number(m.toPrecision(12)));
    const half = text.getComputedTextLength() / 2;
    const at = Math.min(Math.max(plot.x(m), plot.left + half), plot.right - half);
    if (at - half < lastEnd + 6) {
      text.remove();
      continue;
    }
    text.setAttribute('x', at);
    lastEnd = at + half;
    svg('line', { x1: plot.x(m), x2: plot.x(m), y1: plot.bottom, y2: plot.bottom + 4, stroke: '#555', class: 'axis' }, chart);
  }
  svg('line', { x1: plot.left, x2: plot.right, y1: plot.bottom, y2: plot.bottom, stroke: '#555', class: 'axis' }, chart);
  // The unit under the minutes labels, at the axis's end.
  svg('text', Object.assign({ x: plot.right, y: plot.height + 12, 'text-anchor': 'end', class: 'unit' }, FONT), chart).textContent = '利用時間（分）';
}

// The carriers whose step lines are the same over the span, each set once, in carrier order:
// a line drawn over another would hide it.
export function sameLines(lines) {
  const sets = new Map();
  lines.forEach((line, comp) => {
    const key = JSON.stringify(line);
    if (!sets.has(key)) sets.set(key, []);
    sets.get(key).push(comp);
  });
  return [...sets.values()];
}

function stepLines(chart, plot, lines, to) {
  for (const comps of sameLines(lines)) {
    const comp = comps[0], line = lines[comp];
    let d = 'M' + plot.x(line[0][0]).toFixed(2) + ' ' + plot.y(line[0][1]).toFixed(2);
    for (let i = 1; i < line.length; i++) d += 'H' + plot.x(line[i][0]).toFixed(2) + 'V' + plot.y(line[i][1]).toFixed(2);
    d += 'H' + plot.x(to).toFixed(2);
    svg('path', { d, fill: 'none', ...colour(comp, 'stroke'), 'stroke-width': 2, 'stroke-dasharray': DASHES[comp], 'data-carriers': comps.join(' ') }, chart);
  }
}

// The 最安 strip: each interval in the colour of its cheapest carrier.
function cheapestStrip(context, chart, plot, intervals) {
  for (const interval of intervals) {
    const comp = Math.log2(interval.carriers & -interval.carriers);
    const rect = svg('rect', {
      x: plot.x(interval.start), y: plot.stripTop, height: plot.stripHeight, ...colour(comp, 'fill'),
      width: Math.max(0.5, plot.x(interval.last) - plot.x(interval.start)),
    }, chart);
    svg('title', {}, rect).textContent = interval.seconds + '秒 ' + context.carriersText(interval.carriers);
  }
}

// The legend: one key per line drawn, the carriers of one line named together.
function legendAndCaption(context, lines) {
  const legend = document.createElement('ul');
  legend.className = 'legend';
  for (const comps of sameLines(lines)) {
    const comp = comps[0];
    const item = document.createElement('li');
    const key = svg('svg', { width: 28, height: 12, 'aria-hidden': 'true' });
    svg('line', { x1: 0, x2: 28, y1: 6, y2: 6, ...colour(comp, 'stroke'), 'stroke-width': 3, 'stroke-dasharray': DASHES[comp] }, key);
    // Each name whole on its line; a long entry breaks between names.
    item.append(key, ' ');
    comps.forEach((c, i) => {
      const name = document.createElement('span');
      name.className = 'name';
      name.textContent = context.names[c];
      item.append(...(i ? ['・', name] : [name]));
    });
    if (comps.length > 1) item.append('（同じ料金）');
    legend.append(item);
  }
  const caption = $('chart-caption');
  caption.textContent = '';
  const strip = document.createElement('p');
  strip.textContent = 'グラフ下の帯（最安）は、その利用時間で最も安い事業者の色です。';
  caption.append(legend, strip);
}

// The chart's frame: the SVG with its title and text alternative, sized to its holder.
function chartFrame(context, data, { title }) {
  const holder = $('chart');
  holder.textContent = '';
  const width = Math.max(280, holder.clientWidth || 600);
  const height = Math.round(Math.max(258, Math.min(438, width * 0.6 + 18)));
  const chart = svg('svg', { viewBox: '0 0 ' + width + ' ' + height, role: 'img', 'aria-labelledby': 'chart-svg-title chart-svg-desc' }, holder);
  // The same words as the heading above the chart (span.js): bands, plans and span.
  svg('title', { id: 'chart-svg-title' }, chart).textContent = '料金のグラフ（' + title + '）';
  svg('desc', { id: 'chart-svg-desc' }, chart).textContent =
    '最安: ' + data.intervals.map((i) => i.seconds + '秒 ' + context.carriersText(i.carriers)).join('。');
  return { chart, width, height };
}

// The chart of data ({lines, intervals}) over request's span ({far, zone, from, to, title}).
export function drawChart(context, request, data) {
  const { from, to } = request;
  const { chart, width, height } = chartFrame(context, data, request);
  const { labels, yTop, left } = yenAxis(context, chart, data.lines);
  const stripHeight = 16;
  // Under the plot: the strip, the minutes labels, then the line of the minutes' unit.
  const unitLine = 18;
  const plot = { left, right: width - 10, top: 20, bottom: height - unitLine - 28 - stripHeight - 8, height: height - unitLine, stripHeight };
  plot.stripTop = plot.bottom + 6;
  plot.x = (m) => plot.left + ((m - from) / (to - from)) * (plot.right - plot.left);
  plot.y = (yen) => plot.bottom - (yen / yTop) * (plot.bottom - plot.top);
  placeYenLabels(chart, plot, labels);
  minutesAxis(context, chart, plot, from, to);
  stepLines(chart, plot, data.lines, to);
  cheapestStrip(context, chart, plot, data.intervals);
  legendAndCaption(context, data.lines);
}

export function clearChart() {
  $('chart').textContent = '';
  $('chart-caption').textContent = '';
}
