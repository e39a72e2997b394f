// The page: its controls, the chart and the log. Every charge, rule and number read or written
// comes from the engine (engine.js); this file only places and shows them.
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);
  const SVG = 'http://www.w3.org/2000/svg';
  const COLOURS = ['#1f4e9c', '#b03a2e', '#1e7b45', '#7d3c98', '#9a6400', '#0f6f80'];
  const DASHES = ['', '7 3', '2 2', '9 3 2 3', '4 4', '1 3'];

  // The browser locale's number symbols, as the number rules take them.
  function localeSymbols() {
    const plain = new Intl.NumberFormat(undefined, { maximumFractionDigits: 20 });
    const part = (parts, type) => (parts.find((p) => p.type === type) || { value: '' }).value;
    const parts = plain.formatToParts(-12345.5);
    const group = part(parts, 'group');
    const plus = part(new Intl.NumberFormat(undefined, { signDisplay: 'always' }).formatToParts(1), 'plusSign');
    const exponent = part(new Intl.NumberFormat(undefined, { notation: 'scientific' }).formatToParts(12345), 'exponentSeparator');
    let least = 3, higher = 3, minimum = 1;
    if (group) {
      const groups = plain.format(1234567890123).split(group);
      if (groups.length >= 3) {
        least = groups[groups.length - 1].length;
        higher = groups[groups.length - 2].length;
      }
      for (let digits = 1; digits <= 4; digits++) {
        if (plain.format(Number('1' + '0'.repeat(least + digits - 1))).includes(group)) {
          minimum = digits;
          break;
        }
      }
    }
    return {
      decimal: part(parts, 'decimal') || '.', group, minus: part(parts, 'minusSign') || '-',
      plus: plus || '+', exponent: exponent || 'E', zero: plain.format(0).charCodeAt(0),
      least, higher, minimum,
    };
  }

  // A text as a message quotes it: control characters escaped, long texts cut.
  function quoted(text) {
    let shown = text.replace(/[\u0000-\u001f\u007f]/g, (c) => '\\x' + c.charCodeAt(0).toString(16).padStart(2, '0'));
    if (shown.length > 40) shown = shown.slice(0, 40) + '…';
    return '「' + shown + '」';
  }

  function start(engine) {
    const s = localeSymbols();
    engine.setSymbols(s.decimal, s.group, s.minus, s.plus, s.exponent, s.zero, s.least, s.higher, s.minimum);
    const tables = engine.tables();
    const names = tables.carriers.map((n) => n.trim());
    const carriersText = (bits) => names.filter((_, comp) => bits & (1 << comp)).join(' / ');
    const example = engine.writeNumber(1.5);

    for (const [id, list] of [['far', tables.far], ['zone', tables.zone]]) {
      const select = $(id);
      list.forEach((name, i) => select.add(new Option(name, String(i))));
    }

    // The six figures: one row per carrier.
    const rows = names.map((name, comp) => {
      const row = document.createElement('tr');
      row.innerHTML = '<th scope="row"></th><td class="figure"></td><td class="mark"></td>';
      row.cells[0].textContent = name;
      row.dataset.comp = String(comp);
      $('figures').tBodies[0].append(row);
      return row;
    });

    function showFigures(result) {
      rows.forEach((row, comp) => {
        const cheapest = result && (result.cheapest & (1 << comp)) !== 0;
        row.cells[1].textContent = result ? result.figures[comp] + '円' : '';
        row.cells[1].dataset.figure = result ? result.figures[comp] : '';
        row.cells[2].textContent = cheapest ? '最安' : '';
        row.classList.toggle('cheapest', cheapest);
      });
    }

    function calculate() {
      const box = $('minutes');
      const result = engine.calculate(box.value, Number($('far').value), Number($('zone').value));
      const note = $('minutes-note');
      if (result.status !== 'ok') {
        showFigures(null);
        note.textContent = result.status === 'unreadable'
          ? quoted(box.value) + 'は分の数として読めません（例: ' + example + '）'
          : quoted(box.value) + '分では料金が大きすぎて計算できません';
        box.setAttribute('aria-invalid', 'true');
        $('announce').textContent = note.textContent;
        box.focus();
        box.select();
        return;
      }
      note.textContent = '';
      box.removeAttribute('aria-invalid');
      showFigures(result);
      // One announcement: the cheapest first (ties joined), then the others from the cheapest up.
      const yen = (comp) => result.figures[comp] + '円';
      const first = result.order[0];
      const others = result.order.filter((comp) => !(result.cheapest & (1 << comp)));
      let text = '最安 ' + carriersText(result.cheapest) + ' ' + yen(first);
      if (others.length) text += '。' + others.map((comp) => names[comp] + ' ' + yen(comp)).join('、');
      $('announce').textContent = text;
    }

    $('calc').addEventListener('submit', (event) => {
      event.preventDefault();
      calculate();
    });

    // The plan groups as the options dialog has them, one choice each.
    const radios = [];
    for (const group of tables.groups) {
      const set = document.createElement('fieldset');
      const legend = document.createElement('legend');
      legend.textContent = group.name;
      set.append(legend);
      group.choices.forEach((choice, i) => {
        const id = 'plan-' + group.slot + '-' + i;
        const line = document.createElement('div');
        line.className = 'choice';
        const input = document.createElement('input');
        Object.assign(input, { type: 'radio', name: 'plan-' + group.slot, id, value: String(i) });
        input.dataset.slot = String(group.slot);
        input.dataset.code = String(choice.code);
        input.addEventListener('change', () => {
          if (input.checked) showRecord(engine.choosePlan(group.slot, choice.code));
        });
        const label = document.createElement('label');
        label.htmlFor = id;
        label.textContent = choice.name;
        line.append(input, label);
        set.append(line);
        radios.push({ input, slot: group.slot, code: choice.code });
      });
      $('plans').append(set);
    }
    function showRecord(record) {
      for (const slot of record.keys()) {
        const own = radios.filter((r) => r.slot === slot);
        const chosen = own.find((r) => r.code === record[slot]) || own[0];
        chosen.input.checked = true;
      }
    }
    showRecord(engine.record());

    // The chart and the cheapest table.
    function svg(name, attributes, parent) {
      const node = document.createElementNS(SVG, name);
      for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, String(value));
      if (parent) parent.append(node);
      return node;
    }

    function niceStep(span, count) {
      const raw = span / count;
      const power = Math.pow(10, Math.floor(Math.log10(raw)));
      return [1, 2, 5, 10].map((m) => m * power).find((step) => step >= raw);
    }

    function drawChart(data, from, to) {
      const holder = $('chart');
      holder.textContent = '';
      const width = Math.max(280, holder.clientWidth || 600);
      const height = Math.round(Math.max(240, Math.min(420, width * 0.6)));
      const chart = svg('svg', { viewBox: '0 0 ' + width + ' ' + height, role: 'img', 'aria-labelledby': 'chart-svg-title chart-svg-desc' }, holder);
      svg('title', { id: 'chart-svg-title' }, chart).textContent =
        '料金のグラフ（' + tables.far[$('far').value] + '、' + tables.zone[$('zone').value] + '、' + engine.writeNumber(from) + '～' + engine.writeNumber(to) + '分）';
      svg('desc', { id: 'chart-svg-desc' }, chart).textContent =
        '最安: ' + data.intervals.map((i) => i.seconds + '秒 ' + carriersText(i.carriers)).join('。');
      let top = 0;
      for (const line of data.lines) for (const step of line) top = Math.max(top, step[1]);
      const yStep = niceStep(top || 1, 5);
      const yTop = Math.ceil((top || 1) / yStep) * yStep;
      const font = { 'font-size': 13, fill: '#111' };
      // Tick labels measured with the browser's own metrics before the plot is placed.
      const labels = [];
      for (let yen = 0; yen <= yTop + yStep / 2; yen += yStep) {
        const text = svg('text', Object.assign({ 'text-anchor': 'end' }, font), chart);
        text.textContent = engine.writeNumber(yen);
        labels.push([yen, text]);
      }
      const left = 10 + Math.max(...labels.map(([, t]) => t.getComputedTextLength()));
      const right = width - 10, plotTop = 10, stripHeight = 16;
      const plotBottom = height - 28 - stripHeight - 8;
      const x = (m) => left + ((m - from) / (to - from)) * (right - left);
      const y = (yen) => plotBottom - (yen / yTop) * (plotBottom - plotTop);
      for (const [yen, text] of labels) {
        text.setAttribute('x', left - 6);
        text.setAttribute('y', y(yen) + 4);
        svg('line', { x1: left, x2: right, y1: y(yen), y2: y(yen), stroke: '#ddd' }, chart);
      }
      const xStep = niceStep(to - from, Math.max(2, Math.floor((right - left) / 70)));
      let lastEnd = -Infinity;
      for (let m = Math.ceil(from / xStep) * xStep; m <= to + xStep / 1e6; m += xStep) {
        const text = svg('text', Object.assign({ 'text-anchor': 'middle', y: height - 8 }, font), chart);
        text.textContent = engine.writeNumber(Number(m.toPrecision(12)));
        const half = text.getComputedTextLength() / 2;
        const at = Math.min(Math.max(x(m), left + half), right - half);
        if (at - half < lastEnd + 6) { text.remove(); continue; }
        text.setAttribute('x', at);
        lastEnd = at + half;
        svg('line', { x1: x(m), x2: x(m), y1: plotBottom, y2: plotBottom + 4, stroke: '#555' }, chart);
      }
      svg('line', { x1: left, x2: right, y1: plotBottom, y2: plotBottom, stroke: '#555' }, chart);
      data.lines.forEach((line, comp) => {
        let d = 'M' + x(line[0][0]).toFixed(2) + ' ' + y(line[0][1]).toFixed(2);
        for (let i = 1; i < line.length; i++) d += 'H' + x(line[i][0]).toFixed(2) + 'V' + y(line[i][1]).toFixed(2);
        d += 'H' + x(to).toFixed(2);
        svg('path', { d, fill: 'none', stroke: COLOURS[comp], 'stroke-width': 2, 'stroke-dasharray': DASHES[comp] }, chart);
      });
      // The 最安 strip: each interval in the colour of its cheapest carrier.
      const stripTop = plotBottom + 6;
      for (const interval of data.intervals) {
        const comp = Math.log2(interval.carriers & -interval.carriers);
        const rect = svg('rect', { x: x(interval.start), y: stripTop, width: Math.max(0.5, x(interval.last) - x(interval.start)), height: stripHeight, fill: COLOURS[comp] }, chart);
        svg('title', {}, rect).textContent = interval.seconds + '秒 ' + carriersText(interval.carriers);
      }
      const legend = document.createElement('ul');
      legend.className = 'legend';
      names.forEach((name, comp) => {
        const item = document.createElement('li');
        const key = svg('svg', { width: 28, height: 12, 'aria-hidden': 'true' });
        svg('line', { x1: 0, x2: 28, y1: 6, y2: 6, stroke: COLOURS[comp], 'stroke-width': 3, 'stroke-dasharray': DASHES[comp] }, key);
        item.append(key, ' ' + name);
        legend.append(item);
      });
      const caption = $('chart-caption');
      caption.textContent = '';
      const strip = document.createElement('p');
      strip.textContent = 'グラフ下の帯（最安）は、その利用時間で最も安い事業者の色です。';
      caption.append(legend, strip);
    }

    function showCheapest(data) {
      const body = $('cheapest').tBodies[0];
      body.textContent = '';
      for (const interval of data.intervals) {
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
        const cells = [interval.seconds, carriersText(interval.carriers),
          interval.lowText === interval.highText ? interval.lowText : interval.lowText + '～' + interval.highText];
        for (const text of cells) row.insertCell().textContent = text;
      }
    }

    function draw() {
      const note = $('span-note');
      const from = engine.readNumber($('span-from').value);
      const to = engine.readNumber($('span-to').value);
      let data = null;
      if (from === null || to === null) {
        note.textContent = quoted(from === null ? $('span-from').value : $('span-to').value) + 'は分の数として読めません（例: ' + example + '）';
      } else if (!(data = engine.steps(Number($('far').value), Number($('zone').value), from, to))) {
        note.textContent = '最後は最初より大きく、幅は' + engine.writeNumber(10000) + '分までにしてください。';
      } else if (!data.intervals.length) {
        note.textContent = engine.writeNumber(from) + '分より長く' + engine.writeNumber(to) + '分までに、1秒単位の利用時間はありません。範囲を広げてください。';
      } else {
        note.textContent = '';
      }
      if (!data) {
        $('chart').textContent = '';
        $('chart-caption').textContent = '';
        $('cheapest').tBodies[0].textContent = '';
        return;
      }
      drawChart(data, from, to);
      showCheapest(data);
    }
    $('span').addEventListener('submit', (event) => {
      event.preventDefault();
      draw();
    });

    // A month of calls: the file decoded here as telvana-calc decodes a log (UTF-8 with or
    // without a byte-order mark, UTF-16 with one, else Shift_JIS), its lines read by the engine.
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

    function showLog(file, bytes) {
      const out = $('log-result');
      out.textContent = '';
      let text;
      try {
        text = decode(bytes);
      } catch {
        const p = document.createElement('p');
        p.className = 'error';
        p.textContent = quoted(file.name) + 'は UTF-8、UTF-16（BOM付き）、Shift_JIS のどれとしても読めません。UTF-8 で保存し直してください。';
        out.append(p);
        return;
      }
      const report = engine.logPlans(text, file.name);
      if (report.error !== undefined) {
        const p = document.createElement('p');
        p.className = 'error';
        p.textContent = report.error;
        out.append(p);
        return;
      }
      const lead = document.createElement('p');
      lead.textContent = quoted(file.name) + ': ' + report.calls + '通話。各事業者の合計と、プランごとの節約額（円）です（月額料金は含みません）。';
      out.append(lead);
      const table = document.createElement('table');
      table.id = 'log-table';
      table.innerHTML = '<caption>プランの効果</caption><thead><tr><th scope="col">事業者</th><th scope="col">区分</th><th scope="col">プラン</th><th scope="col">条件</th><th scope="col">合計</th><th scope="col">節約額</th></tr></thead><tbody></tbody>';
      const add = (row) => {
        const tr = table.tBodies[0].insertRow();
        for (const key of ['carrier', 'kind', 'plans', 'condition', 'total', 'saving']) {
          const cell = tr.insertCell();
          cell.textContent = row[key];
          if (key === 'total' || key === 'saving') cell.className = 'figure';
        }
      };
      for (const section of report.sections) section.rows.forEach(add);
      report.whole.forEach(add);
      out.append(table);
    }

    async function readLog(file) {
      if (file) showLog(file, new Uint8Array(await file.arrayBuffer()));
    }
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

    // The engine for the page's tests, which compare it with the desktop program case by case.
    window.telvanaEngine = engine;
    calculate();
    performance.mark('telvana-first-figures');
    draw();
    document.documentElement.dataset.ready = 'true';
  }

  TelvanaEngine().then(start);
})();
