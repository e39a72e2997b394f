// The page as people keep and share it, run by run.mjs as its suites kept, look and offline:
//   kept     the choices in the address and in localStorage: a reload, a copied address in a
//            fresh browser, the back button, typing, an address the page cannot read;
//   look     light and dark against the accessibility rules and 4.5:1, the chart's title, units
//            and legend, no sideways scrolling at 180, 320 and 640 px, one printed A4 page,
//            the sample log read as telvana-calc reads it, a screenshot of the page;
//   offline  from a host: the manifest and its icons, the service worker, a reload offline, a
//            new publication's new cache; from a file neither.
// Each runs in the engine of TELVANA_WEB_ENGINE (browser.mjs); what an engine's driver cannot do
// (a PDF, taking the browser offline) is said and skipped there.
import { engineName, openBrowser, openPage, serveSite } from './browser.mjs';
import { logSettled, reportRows } from './helpers.mjs';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const axeSource = () => readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

function desktop(calc, args) {
  return execFileSync(calc, args, {
    encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'],
    env: { ...process.env, LC_ALL: 'ja_JP.UTF-8', LANG: 'ja_JP.UTF-8', LANGUAGE: '' },
  });
}
// The six figure texts telvana-calc writes for a call.
const desktopFigures = (calc, args) => desktop(calc, args).trim().split('\n').map((l) => l.replace(/\s+最安$/, '').trim().split(/\s+/).pop());
const shownFigures = (page) => page.$$eval('#figures tbody td.figure', (tds) => tds.map((td) => td.dataset.figure));

// What the page holds: the boxes, the bands, the plans' record, the chart's span and its note.
const held = (page) => page.evaluate(() => ({
  minutes: document.querySelector('#minutes').value,
  far: document.querySelector('#far').value,
  zone: document.querySelector('#zone').value,
  record: window.telvanaEngine.record().join(' '),
  checked: [...document.querySelectorAll('#plans input:checked')].map((r) => r.id).join(' '),
  from: document.querySelector('#span-from').value,
  to: document.querySelector('#span-to').value,
  note: document.querySelector('#state-note').textContent,
}));

async function waitReady(page) {
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
}

// history.back(), then waits until what the page holds is as `shown` (a test of held()) says.
async function back(page, shown) {
  await page.evaluate(() => history.back());
  const until = Date.now() + 10000;
  while (!shown(await held(page))) {
    if (Date.now() > until) throw new Error('back: the page holds ' + JSON.stringify(await held(page)));
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// Choices made as a person makes them, each settled: the minutes typed and sent with Enter, a
// band, a plan, the span and グラフ, then 計算 for the figures of them all.
async function choose(page, minutes, far, plan, from, to) {
  await page.fill('#minutes', minutes);
  await page.press('#minutes', 'Enter');
  await page.selectOption('#far', far);
  await page.check(plan);
  await page.fill('#span-from', from);
  await page.fill('#span-to', to);
  await page.click('#draw');
  await page.click('#go');
}

// A CSV table of telvana-calc's as rows of fields (quoted fields may hold commas).
function csvRows(text) {
  return text.replace(/^\uFEFF/, '').split(/\r?\n/).filter((line) => line !== '').map((line) => {
    const fields = [];
    let field = '', quotedField = false;
    for (let i = 0; i < line.length; i++) {
      const ch = line[i];
      if (quotedField && ch === '"' && line[i + 1] === '"') { field += '"'; i++; }
      else if (ch === '"') quotedField = !quotedField;
      else if (ch === ',' && !quotedField) { fields.push(field); field = ''; }
      else field += ch;
    }
    fields.push(field);
    return fields;
  });
}

// The contrast ratio of two CSS colours (rgb() or rgba(), as getComputedStyle gives them).
function contrast(a, b) {
  const luminance = (colour) => {
    const [r, g, bl] = colour.match(/[\d.]+/g).slice(0, 3).map((v) => {
      const c = Number(v) / 255;
      return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

export const keepSuites = {
  async kept(site, calc) {
    const address = pathToFileURL(join(site, 'index.html')).href;
    const { context, close } = await openBrowser('ja-JP', 800);
    let copied, expected;
    try {
      const { page, errors } = await openPage(context, site);
      const start = await held(page);
      await choose(page, '12.5', '3', '#plan-0-1', '0', '30');
      const chosen = await held(page);
      assert.equal(chosen.record.split(' ')[0], '10', 'テレチョイス10・テレワイズ10 held');
      expected = desktopFigures(calc, ['12.5', '--distance', '3', '--plan', '0=10']);
      assert.deepEqual(await shownFigures(page), expected);
      copied = await page.url();
      assert.match(copied, /#min=12\.5&far=3&zone=0&plans=10\.0\.0\.0\.0\.0\.0\.0&from=0&to=30$/);

      // Typing adds one history entry, not one per key; back steps through the settled choices.
      const before = await page.evaluate(() => history.length);
      await page.fill('#minutes', '');
      await page.type('#minutes', '45');
      await page.press('#minutes', 'Enter');
      assert.equal(await page.evaluate(() => history.length), before + 1);
      assert.match(await page.url(), /#min=45&/);
      await back(page, (s) => s.minutes === '12.5');
      assert.deepEqual(await held(page), chosen);
      assert.deepEqual(await shownFigures(page), expected);
      // Back past the span and the plan to the band, then to the minutes alone: the figures follow.
      await back(page, (s) => s.to === '10' && s.record.startsWith('10 '));
      await back(page, (s) => s.far === '3' && s.record.startsWith('0 '));
      assert.equal((await held(page)).checked.split(' ')[0], 'plan-0-0');
      assert.deepEqual(await shownFigures(page), desktopFigures(calc, ['12.5', '--distance', '3']));
      await back(page, (s) => s.far === '0' && s.minutes === '12.5');
      assert.deepEqual(await shownFigures(page), desktopFigures(calc, ['12.5']));
      await back(page, (s) => s.minutes === start.minutes);
      assert.deepEqual(await held(page), start);

      // The address changed by hand to the copied one; a reload: the same choices and figures,
      // from the address, and from localStorage when the page opens with no address.
      await page.goto(copied);
      await page.waitForFunction(() => document.querySelector('#minutes').value === '12.5');
      await page.reload();
      await waitReady(page);
      assert.deepEqual(await held(page), chosen);
      assert.deepEqual(await shownFigures(page), expected);
      await page.goto(address);
      await waitReady(page);
      assert.deepEqual(await held(page), chosen, 'the page without an address opens with the choices of the last visit');
      assert.deepEqual(await shownFigures(page), expected);
      assert.deepEqual(errors, []);
      console.log(`${engineName}: reload, the page opened again and back restore the choices and their figures`);
    } finally {
      await close();
    }

    // The copied address in a browser that never saw the page; then addresses it cannot read.
    const fresh = await openBrowser('ja-JP', 800);
    try {
      const { page, errors } = await openPage(fresh.context, site, copied);
      const shown = await held(page);
      assert.deepEqual([shown.minutes, shown.far, shown.record.split(' ')[0], shown.from, shown.to], ['12.5', '3', '10', '0', '30']);
      assert.deepEqual(await shownFigures(page), expected);
      assert.equal(await page.textContent('#span-heading'), '30～60km、平日昼間、割引プラン テレチョイス10・テレワイズ10、0～30分');
      const defaults = desktopFigures(calc, ['3']);
      for (const bad of ['#far=99', '#min=abc&far=1', '#plans=1.2.3', '#plans=40.1.0.0.0.0.0.0', '#from=0&to=' + '9'.repeat(200), '#min=%FF%FE']) {
        await page.goto(address + bad);
        await page.reload();
        await waitReady(page);
        const opened = await held(page);
        assert.deepEqual([opened.minutes, opened.far, opened.zone, opened.record, opened.from, opened.to],
          ['3', '0', '0', '0 0 0 0 0 0 0 0', '0', '10'], bad);
        assert.match(opened.note, /^アドレスの「.+」はこのページの選択として読めないため、初期の設定で開きました。$/, bad);
        assert.deepEqual(await shownFigures(page), defaults, bad);
      }
      assert.deepEqual(errors, []);
      console.log(`${engineName}: a copied address opens with its choices; an address the page cannot read opens at the defaults with a note`);
      if (engineName === 'chromium') {
        // Where the browser gives no localStorage (a file in some browsers): the address alone.
        await fresh.context.addInitScript(() => Object.defineProperty(window, 'localStorage', {
          get() { throw new DOMException('The operation is insecure.', 'SecurityError'); },
        }));
        const { page: bare, errors: bareErrors } = await openPage(fresh.context, site, copied);
        assert.deepEqual(await shownFigures(bare), expected);
        await bare.fill('#minutes', '8');
        await bare.press('#minutes', 'Enter');
        assert.match(await bare.url(), /#min=8&/);
        await bare.goto(address);
        await waitReady(bare);
        assert.deepEqual(await shownFigures(bare), defaults);
        assert.deepEqual(bareErrors, []);
        console.log('chromium: without localStorage the address alone keeps the choices');
      }
    } finally {
      await fresh.close();
    }
  },

  async look(site, calc, output) {
    for (const scheme of ['light', 'dark']) await schemeRules(site, scheme);
    const { context, close } = await openBrowser('ja-JP', 1024);
    try {
      const { page, errors } = await openPage(context, site);
      // The chart reads alone: its title, its units, and the carriers of one line named together.
      assert.equal(await page.textContent('#span-heading'), '市内、平日昼間、割引プランなし、0～10分');
      assert.equal(await page.textContent('#chart-svg-title'), '料金のグラフ（市内、平日昼間、割引プランなし、0～10分）');
      const units = await page.$$eval('#chart text.unit', (texts) => texts.map((t) => t.textContent));
      assert.deepEqual(units, ['円', '利用時間（分）']);
      const legend = await page.$$eval('#chart-caption .legend li', (items) => items.map((li) => li.textContent.trim()));
      const lines = await page.$$eval('#chart path', (paths) => paths.map((p) => p.dataset.carriers));
      assert.equal(legend.length, lines.length);
      assert.ok(legend.includes('0088 日本テレコム・0077 DDI・0070 テレウェイ（同じ料金）'), legend.join(' | '));

      // No sideways scrolling: a 360-px phone at 200 % zoom (180 CSS px), 320 px, a laptop at 200 %.
      const tested = [];
      for (const width of [180, 320, 640]) {
        await page.setViewportSize({ width, height: 800 });
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
        const overflow = await page.evaluate(() => ({ inner: innerWidth, sideways: document.documentElement.scrollWidth - document.documentElement.clientWidth }));
        assert.equal(overflow.sideways, 0, `${width} px (the page ${overflow.inner} px wide): ${overflow.sideways} px sideways`);
        tested.push(overflow.inner);
      }
      console.log(`${engineName}: no sideways scrolling at ${tested.join(', ')} px`);

      // The sample log the page offers, read by the page as telvana-calc reads it.
      assert.equal(await page.getAttribute('#sample-log', 'href'), 'sample-log.csv');
      assert.match(await page.textContent('#log-format'), /「市内」「隣接～20km」.*「170km～」の名前.*「平日昼間」「土日夜間」「深夜」の名前/);
      await page.setInputFiles('#log-file', join(site, 'sample-log.csv'));
      await page.waitForSelector('#log-details');
      await logSettled(page);
      const rows = await reportRows(page);
      const expected = csvRows(execFileSync(calc, ['--log', join(site, 'sample-log.csv'), '--plans', '--csv'], { encoding: 'utf8' }));
      assert.deepEqual(rows, expected.slice(1));
      console.log(`${engineName}: the sample log, ${rows.length} rows as telvana-calc --log --plans --csv`);

      // The page's picture in this engine, as a person sees it at a laptop's width.
      await page.setViewportSize({ width: 800, height: 1000 });
      await page.evaluate(() => {
        document.querySelector('#log-result').textContent = '';
        window.scrollTo(0, 0);
      });
      mkdirSync(output, { recursive: true });
      await page.screenshot({ path: join(output, 'web-' + engineName + '.png') });

      if (engineName === 'chromium') await printed(page, output);
      else console.log(`${engineName}: its driver makes no PDF; the printed page is tested in chromium`);
      assert.deepEqual(errors, []);
    } finally {
      await close();
    }
  },

  async offline(site, calc) {
    const host = await serveSite(site);
    const { context, close } = await openBrowser('ja-JP', 800);
    try {
      const { page, errors, requests } = await openPage(context, site, host.origin + '/');
      // Installable: the manifest, its icons, its start address.
      const manifest = await page.evaluate(async () => {
        const link = document.querySelector('link[rel="manifest"]');
        const body = await (await fetch(link.href)).json();
        const icons = await Promise.all(body.icons.map(async (icon) => {
          const image = new Image();
          image.src = new URL(icon.src, link.href).href;
          await image.decode();
          return [icon.sizes, image.naturalWidth + 'x' + image.naturalHeight];
        }));
        return { name: body.name, start: body.start_url, display: body.display, icons };
      });
      assert.deepEqual(manifest, { name: 'Telvana! 通話料金の比較', start: './', display: 'standalone', icons: [['192x192', '192x192'], ['512x512', '512x512']] });
      // The service worker in charge, its cache holding every file of the page.
      const cached = await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller) {
          await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
        }
        const names = await caches.keys();
        const cache = await caches.open(names[0]);
        return { names, urls: (await cache.keys()).map((r) => new URL(r.url).pathname).sort() };
      });
      assert.equal(cached.names.length, 1);
      assert.match(cached.names[0], /^telvana-\d+\.\d+\.\d+\.\d+-[0-9a-f]{16}$/);
      assert.deepEqual(cached.urls, ['/', '/engine.js', '/icons/telvana-180.png', '/icons/telvana-192.png', '/icons/telvana-512.png',
        '/index.html', '/manifest.webmanifest', '/page.css', '/page.js', '/sample-log.csv']);

      // Offline, and with the host gone too: a reload, and an address with choices, still open.
      await choose(page, '7', '2', '#plan-1-1', '0', '20');
      const address = await page.url();
      // Chromium's driver takes the browser offline; in every engine the host stops.
      if (engineName === 'chromium') await context.setOffline(true);
      else console.log(`${engineName}: its driver cannot take the browser offline; the host is stopped instead`);
      await host.stop();
      await page.reload();
      await waitReady(page);
      assert.deepEqual(await shownFigures(page), desktopFigures(calc, ['7', '--distance', '2', '--plan', '1=1']));
      const other = await context.newPage();
      await other.goto(address.replace('min=7', 'min=9'));
      await waitReady(other);
      assert.deepEqual(await shownFigures(other), desktopFigures(calc, ['9', '--distance', '2', '--plan', '1=1']));
      assert.deepEqual(requests.filter((url) => !url.startsWith(host.origin + '/')), []);
      assert.deepEqual(errors, []);
      console.log(`${engineName}: from a host, installable, and offline a reload and an address open with the same figures`);
    } finally {
      await close();
    }

    // A new publication: any file changed names a new cache, so a browser replaces what it kept.
    const copy = mkdtempSync(join(tmpdir(), 'telvana-site-'));
    try {
      cpSync(site, copy, { recursive: true });
      const name = () => readFileSync(join(copy, 'sw.js'), 'utf8').match(/const CACHE = "([^"]+)"/)[1];
      const stamp = () => execFileSync('python3', [join(here, '../../web/stamp_worker.py'), join(here, '../../web/service_worker.js'),
        join(copy, 'sw.js'), copy, '1.4.0.0', 'index.html', 'page.css']);
      stamp();
      const first = name();
      stamp();
      assert.equal(name(), first, 'the same files, the same cache');
      writeFileSync(join(copy, 'page.css'), readFileSync(join(copy, 'page.css'), 'utf8') + '\n');
      stamp();
      assert.notEqual(name(), first, 'a changed file, a new cache');
    } finally {
      rmSync(copy, { recursive: true, force: true });
    }

    // From a file: no service worker and no manifest, as the page has always been there.
    const local = await openBrowser('ja-JP', 800);
    try {
      const { page, errors } = await openPage(local.context, site);
      await new Promise((resolve) => setTimeout(resolve, 300));
      assert.deepEqual(await page.evaluate(() => ({ manifest: document.querySelectorAll('link[rel="manifest"]').length, worker: Boolean(navigator.serviceWorker?.controller) })), { manifest: 0, worker: false });
      assert.deepEqual(errors, []);
      console.log(`${engineName}: from a file, no manifest and no service worker`);
    } finally {
      await local.close();
    }
  },
};

// The page in a browser set to a colour scheme: the accessibility rules (axe-core, its colour
// contrast among them) and the chart's lines, strip and text at 4.5:1 or more on the background.
async function schemeRules(site, scheme) {
  const { context, close } = await openBrowser('ja-JP', 1024, { colorScheme: scheme });
  try {
    const { page, errors } = await openPage(context, site);
    if (!(await page.evaluate((s) => matchMedia(`(prefers-color-scheme: ${s})`).matches, scheme))) {
      console.log(`${engineName}: the browser's ${scheme} scheme does not reach the page here; skipped`);
      return;
    }
    await page.addScriptTag({ content: axeSource() });
    const violations = await page.evaluate(async () => (await window.axe.run(document, { preload: false })).violations.map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', ')));
    assert.deepEqual(violations, [], scheme);
    const colours = await page.evaluate(() => {
      const of = (selector, property) => [...document.querySelectorAll(selector)].map((node) => getComputedStyle(node)[property]);
      return {
        background: getComputedStyle(document.body).backgroundColor,
        lines: of('#chart path', 'stroke'), strip: of('#chart rect', 'fill'), keys: of('.legend line', 'stroke'), text: of('#chart text', 'fill'),
      };
    });
    assert.ok(colours.lines.length && colours.strip.length && colours.text.length);
    for (const [part, list] of Object.entries(colours)) {
      if (part === 'background') continue;
      for (const colour of list) {
        const ratio = contrast(colour, colours.background);
        assert.ok(ratio >= 4.5, `${scheme}: ${part} ${colour} on ${colours.background}: ${ratio.toFixed(2)}:1`);
      }
    }
    assert.equal(colours.background === 'rgb(255, 255, 255)', scheme === 'light', colours.background);
    assert.deepEqual(errors, []);
    console.log(`${engineName} ${scheme}: no accessibility violation; chart lines, strip and text 4.5:1 or more on ${colours.background}`);
  } finally {
    await close();
  }
}

// One result printed: a single A4 page with the figures, the choices and the tariffs' date, and
// no control; a month's report printed with its answer first.
async function printed(page, output) {
  await page.fill('#minutes', '4.5');
  await page.press('#minutes', 'Enter');
  await page.selectOption('#far', '6');
  await page.check('#plan-2-1');
  await page.click('#go');
  await page.emulateMedia({ media: 'print' });
  const shown = await page.evaluate(() => {
    const visible = (node) => node.getClientRects().length > 0 && getComputedStyle(node).visibility !== 'hidden';
    return {
      controls: [...document.querySelectorAll('input, select, button')].filter(visible).map((n) => n.id || n.name),
      choices: visible(document.querySelector('#figures-for')) ? document.querySelector('#figures-for').textContent : null,
      date: visible(document.querySelector('header p')) ? document.querySelector('header p').textContent : null,
      figures: visible(document.querySelector('#figures')),
      log: visible(document.querySelector('#log-result')),
    };
  });
  assert.deepEqual(shown.controls, []);
  assert.ok(shown.figures);
  assert.equal(shown.log, false, 'no month section without a report');
  assert.equal(shown.choices, '4.5分、170km～、平日昼間、割引プラン 局番割引ワイド');
  assert.match(shown.date, /（2000年4月11日現在の料金）/);
  const pdf = await page.pdf({ format: 'A4', path: join(output, 'web-print.pdf') });
  const pages = (pdf.toString('latin1').match(/\/Type\s*\/Page[^s]/g) || []).length;
  assert.equal(pages, 1, `one result printed on ${pages} A4 pages`);
  // With a month's report: its answer (the report's first paragraph) printed first.
  await page.emulateMedia({ media: 'screen' });
  await page.setInputFiles('#log-file', join(here, '../../web/sample-log.csv'));
  await page.waitForSelector('#log-details');
  await logSettled(page);
  await page.emulateMedia({ media: 'print' });
  const order = await page.evaluate(() => {
    const answer = document.querySelector('#log-result .answer');
    const carriers = [...document.querySelectorAll('#log-details .carrier')];
    return answer.getClientRects().length > 0 && carriers.length > 0 &&
      carriers.every((node) => node.getBoundingClientRect().top >= answer.getBoundingClientRect().bottom);
  });
  assert.ok(order, 'the answer printed before the carriers');
  await page.emulateMedia({ media: 'screen' });
  console.log('chromium: one result printed on one A4 page with its choices and the tariffs\' date, no control; a report\'s answer first');
}
