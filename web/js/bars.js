// The month's bar chart: each carrier's total without a plan of its own (light) and with its
// best plans (full), the choice the report opens with marked ★おすすめ; an SVG with a text
// alternative giving every figure. Horizontal bars, so that each carrier's name and figures fit
// a phone's width. The figures and the choice come from the engine (report.bars).
import { svg } from './shared.js';

const WIDTH = 360;
const ROW = 64;
const TOP = 8;

export function barChart(report) {
  const bars = report.bars;
  const high = Math.max(1, ...bars.flatMap((b) => [b.plain, b.best]));
  const chosen = bars.find((b) => b.chosen);
  const figure = document.createElement('figure');
  figure.className = 'bars';
  const height = TOP + ROW * bars.length + 4;
  const words = [report.calls + '通話の1ヶ月の合計（円）を事業者ごとに、プランなしと最安になるプランの2本の棒で示します。'];
  if (chosen) words.push('おすすめは' + chosen.carrier + (chosen.plans ? '（' + chosen.plans + '）' : '（プランなし）') + 'で' + chosen.bestText + '円です。');
  for (const b of bars) words.push(b.carrier + ': プランなし' + b.plainText + '円' + (b.plans ? '、' + b.plans + 'で' + b.bestText + '円' : '') + '。');
  const chart = svg('svg', { viewBox: `0 0 ${WIDTH} ${height}`, role: 'img', 'aria-label': words.join('') });
  const room = WIDTH - 16 - 84; // the figures' room right of the bars
  bars.forEach((b, comp) => {
    const y = TOP + comp * ROW;
    if (b.chosen) svg('rect', { x: 2, y: y - 4, width: WIDTH - 4, height: ROW - 2, class: 'bars-chosen' }, chart);
    const name = svg('text', { x: 8, y: y + 12, class: b.chosen ? 'bars-name bars-mark' : 'bars-name' }, chart);
    name.textContent = (b.chosen ? '★おすすめ ' : '') + b.carrier + (b.plans ? '（' + b.plans + '）' : '');
    const bar = (value, text, row, full) => {
      const w = Math.max(0, (value / high) * room);
      svg('rect', { x: 8, y: y + 18 + row * 20, width: w, height: 17, class: full ? 'bars-best' : 'bars-plain', style: `--carrier: var(--carrier-${comp})` }, chart);
      const t = svg('text', { x: 12 + w, y: y + 31 + row * 20, class: 'bars-figure' }, chart);
      t.textContent = text + '円';
    };
    bar(b.plain, b.plainText, 0, false);
    bar(b.best, b.bestText, 1, true);
  });
  const caption = document.createElement('figcaption');
  caption.textContent = '薄い棒はプランなし、濃い棒は最安になるプランの合計です（月額料金は含みません）。';
  figure.append(chart, caption);
  return figure;
}
