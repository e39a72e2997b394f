// What the page shows is the answer to what is chosen: each change of the minutes, a band, a
// plan or the span updates the figures, the chart and the cheapest table, never leaving an old
// result beside new choices; one announcement per settled result; the inputs the page refuses.
import { engineName, openBrowser, openPage } from './browser.mjs';
import { csvRows, planArgs, spanSettled } from './helpers.mjs';
import assert from 'node:assert/strict';

// The figures, what the captions and headings say they are for, and the table's rows.
function shown(page) {
  return page.evaluate(() => {
    const text = (id) => document.getElementById(id).textContent;
    return {
      figures: [...document.querySelectorAll('#figures tbody td.figure')].map((td) => td.dataset.figure),
      figuresFor: text('figures-for'), heading: text('span-heading'), tableFor: text('cheapest-for'),
      chartTitle: document.querySelector('#chart-svg-title')?.textContent ?? '',
      rows: [...document.querySelectorAll('#cheapest tbody tr')].map((tr) => [tr.dataset.over, tr.dataset.upTo, tr.cells[1].textContent]),
      note: text('minutes-note'), spanNote: text('span-note'),
    };
  });
}

// Counts the changes of the live region from now on.
async function countAnnouncements(page) {
  await page.evaluate(() => {
    window.announced = [];
    if (window.announcements) return;
    window.announcements = new MutationObserver(() => window.announced.push(document.getElementById('announce').textContent));
    window.announcements.observe(document.getElementById('announce'), { childList: true, characterData: true, subtree: true });
  });
  return () => page.evaluate(() => window.announced);
}

// What the desktop gives for the page's state: the six figure texts and the cheapest runs.
function expected(desktop, state) {
  const bands = ['--distance', String(state.far), '--time', String(state.zone), ...planArgs(state.record)];
  const figures = desktop([...bands, '--', state.minutes]).trim().split('\n')
    .map((line) => line.replace(/\s+最安$/, '').trim().split(/\s+/).pop());
  const rows = csvRows(desktop(['--cheapest', '--csv', '--range', state.from + ':' + state.to, ...bands]))
    .slice(1).map((f) => [f[0], f[1], f[4]]);
  return { figures, rows };
}

async function pageState(page) {
  return page.evaluate(() => ({
    minutes: document.getElementById('minutes').value,
    far: Number(document.getElementById('far').value), zone: Number(document.getElementById('zone').value),
    from: document.getElementById('span-from').value, to: document.getElementById('span-to').value,
    record: window.telvanaEngine.record(),
  }));
}

// Each change, as a person makes it, and the names the result must then be for.
const changes = [
  { name: 'a distance', act: (page) => page.selectOption('#far', '6'), names: ['170km～'] },
  { name: 'a plan', act: (page) => page.getByLabel('だんぜん昼割', { exact: true }).check(), names: ['170km～', 'だんぜん昼割'] },
  { name: 'a time band', act: (page) => page.selectOption('#zone', '2'), names: ['深夜', 'だんぜん昼割'] },
  { name: 'minutes typed', act: (page) => page.fill('#minutes', '12.5'), names: ['12.5分', '深夜'], typed: true },
  { name: 'a plan coupled to another', act: (page) => page.getByLabel('タイムプラス', { exact: true }).check(), names: ['タイムプラス'] },
  { name: 'the span typed', act: (page) => page.fill('#span-to', '25'), names: ['0～25分'], typed: true },
  { name: 'a wide span', act: async (page) => { await page.fill('#span-to', '600'); await page.press('#span-to', 'Enter'); }, names: ['0～600分'] },
  { name: 'a plan beside the wide span', act: (page) => page.getByLabel('KDDかけどくパック', { exact: true }).check(), names: ['KDDかけどくパック', '0～600分'] },
];

async function eachChange(page, desktop) {
  const announcements = await countAnnouncements(page);
  for (const change of changes) {
    const before = await shown(page);
    await page.evaluate(() => { window.announced = []; });
    await change.act(page);
    // At once (before any pause): the figures are the new choices' or none, and the chart and
    // table are either the new choices' or gone, never the old ones beside the new choices.
    const now = await shown(page);
    if (!change.typed) {
      const state = await pageState(page);
      assert.deepEqual(now.figures, expected(desktop, state).figures, change.name + ': figures at once');
      const named = change.names.filter((n) => !n.endsWith('分') || n.includes('～'));
      for (const key of ['heading', 'tableFor']) {
        assert.ok(now[key] === '' || named.every((n) => now[key].includes(n)), `${change.name}: ${key} at once: ${now[key]}`);
      }
      assert.ok(now.rows.length === 0 || now.heading !== '', change.name + ': no table without its heading');
    }
    await spanSettled(page);
    await page.waitForTimeout(800); // longer than the typing pause
    await spanSettled(page);
    const state = await pageState(page);
    const want = expected(desktop, state);
    const after = await shown(page);
    assert.deepEqual(after.figures, want.figures, change.name);
    assert.deepEqual(after.rows, want.rows, change.name + ': the cheapest table');
    for (const name of change.names.filter((n) => !n.endsWith('分') || n.includes('～'))) {
      assert.ok(after.heading.includes(name) && after.tableFor.includes(name), `${change.name}: heading "${after.heading}" names ${name}`);
    }
    assert.equal(after.heading, after.tableFor, change.name);
    assert.ok(after.chartTitle.includes((await page.$eval('#far', (s) => s.selectedOptions[0].text))), change.name + ': chart title');
    const minutesNamed = change.names.find((n) => n.endsWith('分') && !n.includes('～'));
    if (minutesNamed) assert.ok(after.figuresFor.startsWith(minutesNamed), after.figuresFor);
    // One announcement when the result changed, none for the span (the figures stay).
    const said = await announcements();
    const changed = JSON.stringify(after.figures) !== JSON.stringify(before.figures);
    assert.equal(said.length, changed ? 1 : 0, `${change.name}: announcements ${JSON.stringify(said)}`);
    console.log(`${change.name}: figures, chart and table for ${after.heading}; ${said.length} announcement`);
  }
}

// Typing key by key: the figures follow each key, one announcement once typing rests; 計算 and
// Enter announce at once.
async function typing(page) {
  const announcements = await countAnnouncements(page);
  await page.fill('#minutes', '');
  await page.evaluate(() => { window.announced = []; });
  await page.type('#minutes', '7.25', { delay: 60 });
  const figuresNow = await page.$$eval('#figures tbody td.figure', (tds) => tds.map((td) => td.dataset.figure));
  assert.ok(figuresNow.every((f) => f !== ''), 'figures while typing');
  await page.waitForTimeout(900);
  const said = await announcements();
  assert.equal(said.length, 1, JSON.stringify(said));
  assert.match(said[0], /^最安 .+円/);
  await page.fill('#minutes', '4');
  await page.press('#minutes', 'Enter');
  assert.equal((await announcements()).length, 2, 'Enter announces at once');
  await page.waitForTimeout(900);
  assert.equal((await announcements()).length, 2, 'and only once');
  console.log('typing: the figures follow each key, one announcement when it rests; Enter announces at once');
}

// A span of 10,000 minutes, worked out in a worker: the working shown, the page answering
// meanwhile (no frame later than 100 ms after the one before), then the table and the chart.
async function wideSpan(page, desktop) {
  await page.evaluate(() => {
    window.frameGap = 0;
    let last = performance.now();
    const tick = (t) => {
      window.frameGap = Math.max(window.frameGap, t - last);
      last = t;
      if (!window.frameStop) requestAnimationFrame(tick);
    };
    window.frameStop = false;
    requestAnimationFrame(tick);
    window.workingShown = false;
    new MutationObserver(() => {
      window.workingShown ||= !document.getElementById('span-status').hidden;
    }).observe(document.getElementById('span-status'), { attributes: true });
  });
  await page.fill('#span-from', '0');
  await page.fill('#span-to', '10000');
  const started = Date.now();
  await page.press('#span-to', 'Enter');
  // Typing goes on while the worker works.
  await page.fill('#minutes', '8');
  assert.equal(await page.textContent('#figures-for').then((t) => t.startsWith('8分')), true);
  await spanSettled(page);
  const took = Date.now() - started;
  const gap = await page.evaluate(() => { window.frameStop = true; return window.frameGap; });
  // Working for longer than a moment (half a second) shows so.
  if (took > 800) assert.ok(await page.evaluate(() => window.workingShown), `${took} ms and not shown as working`);
  const state = await pageState(page);
  assert.deepEqual((await shown(page)).rows, expected(desktop, state).rows, '0 to 10,000 minutes');
  assert.ok(await page.$('#chart svg path'), 'the chart');
  // The page kept painting while the worker worked: work on the page's own thread would stop
  // the frames for about as long as it takes. The gap itself (under 100 ms on an idle machine)
  // is a figure, printed, not asserted: a loaded machine stretches it. The frames are timed in
  // Chromium; the other engines' drivers add their own pauses.
  if (engineName === 'chromium') assert.ok(gap < took / 3, `longest frame gap ${gap} ms of ${took} ms`);
  console.log(`0 to 10,000 minutes in the worker: ${took} ms, working ${await page.evaluate(() => window.workingShown) ? '' : 'not '}shown, longest frame gap ${gap.toFixed(1)} ms`);
}

// Choosing a plan far below the figures (a phone): the cheapest charge in a bar at the foot of
// the screen, the new choice's; gone once the figures are in sight again.
async function summaryBar(page) {
  await page.evaluate(() => [...document.querySelectorAll('#plans label')].find((label) => label.textContent === 'Jワンズ10')
    .scrollIntoView({ block: 'center' }));
  await page.getByLabel('Jワンズ10', { exact: true }).check();
  // The browser tells that the figures went out of sight after its next frame.
  await page.waitForFunction(() => !document.getElementById('summary').hidden, null, { timeout: 5000 });
  const bar = await page.$eval('#summary', (node) => ({ text: node.textContent, bottom: node.getBoundingClientRect().bottom, screen: window.innerHeight }));
  const cheapest = await page.$$eval('#figures tbody tr.cheapest', (trs) => trs.map((tr) => tr.cells[0].textContent + ' ' + tr.cells[1].textContent));
  assert.ok(bar.text.includes('Jワンズ10') && bar.text.startsWith('最安 ' + cheapest[0].split(' ').slice(0, -1).join(' ')), bar.text);
  assert.ok(bar.text.includes(cheapest[0].split(' ').pop()), bar.text);
  assert.ok(Math.abs(bar.bottom - bar.screen) < 1, `at the foot of the screen: ${bar.bottom} of ${bar.screen}`);
  await page.evaluate(() => window.scrollTo(0, 0));
  await page.waitForFunction(() => document.getElementById('summary').hidden);
  console.log('a plan chosen far below the figures: ' + bar.text);
}

// Inputs nobody means: the reason next to the box, no figures (and no rows for a span).
const refused = [
  { name: 'negative minutes', box: '#minutes', text: '-3', note: /「-3」分は負の利用時間です。0～44,?640分（31日）の利用時間を入れてください/ },
  { name: 'minutes beyond a month', box: '#minutes', text: '44640.5', note: /「44640.5」分は1ヶ月より長い利用時間です/ },
  { name: 'minutes far beyond', box: '#minutes', text: '1e9', note: /「1e9」分は1ヶ月より長い利用時間です/ },
  { name: 'a span from below zero', box: '#span-from', text: '-5', note: /最初と最後は0～44,?640分（31日）の利用時間にしてください/ },
  { name: 'a span ending below zero', box: '#span-to', text: '-1', note: /最初と最後は0～44,?640分（31日）の利用時間にしてください/ },
];

async function refusals(page) {
  for (const c of refused) {
    await page.fill('#minutes', '3');
    await page.fill('#span-from', '0');
    await page.fill('#span-to', '10');
    await page.press('#span-to', 'Enter');
    await page.fill(c.box, c.text);
    await page.press(c.box, 'Enter');
    await spanSettled(page);
    const now = await shown(page);
    if (c.box === '#minutes') {
      assert.match(now.note, c.note, c.name);
      assert.deepEqual(now.figures, ['', '', '', '', '', ''], c.name);
      assert.equal(now.figuresFor, '', c.name);
      assert.equal(await page.getAttribute('#minutes', 'aria-invalid'), 'true', c.name);
    } else {
      assert.match(now.spanNote, c.note, c.name);
      assert.deepEqual(now.rows, [], c.name);
      assert.equal(now.heading, '', c.name);
      assert.equal(await page.$('#chart svg'), null, c.name);
    }
    console.log(`${c.name}: refused: ${c.box === '#minutes' ? now.note : now.spanNote}`);
  }
  // The longest call the page takes: a month.
  await page.fill('#minutes', '44640');
  await page.press('#minutes', 'Enter');
  assert.equal(await page.textContent('#minutes-note'), '');
}

export async function liveSuite({ site, desktop }) {
  for (const width of [360, 1024]) {
    const { context, close } = await openBrowser('ja-JP', width);
    try {
      const { page, errors } = await openPage(context, site);
      await eachChange(page, desktop);
      await typing(page);
      await refusals(page);
      if (width === 1024) await wideSpan(page, desktop);
      else await summaryBar(page);
      assert.deepEqual(errors, []);
      console.log(`${width} px: as expected`);
    } finally {
      await close();
    }
  }
}
