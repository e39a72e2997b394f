// The web page's figures beside their floors: node bench/web/web_bench.mjs SITE TELVANA_CALC
// (after npm ci in tests/web). Prints figures, asserts nothing.
//   - bytes the page transfers, gzipped as a static host would serve them
//   - navigation to the first figure shown, beside a page with the figures written in (no script)
//   - time per 計算, beside writing the same six texts into the table without the engine
//   - --log --plans on a 10,000-call log in the page, beside the desktop's telvana-calc
//   - --profile --plans on the editor's largest profile (50 rows of 10,000 calls), beside it
//   - the cheapest table by whole seconds over the widest span (10,000 minutes) in the page,
//     beside telvana-calc --cheapest --csv
// Each with its ratio to its reference.
import { openBrowser, openPage } from '../../tests/web/browser.mjs';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync, copyFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, basename } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

const [site, calc] = process.argv.slice(2);
if (!site || !calc) {
  console.error('usage: node bench/web/web_bench.mjs SITE TELVANA_CALC');
  process.exit(2);
}
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
const ms = (value) => value.toFixed(value < 1 ? 4 : 1) + ' ms';
const ratio = (value, reference) => (value / reference).toFixed(2) + '×';
const runs = 15;

const { context, close } = await openBrowser('ja-JP', 1024);
const folder = mkdtempSync(join(tmpdir(), 'telvana-bench-'));
try {
  // Bytes: every file the page requested, gzipped at level 9.
  const { page, requests } = await openPage(context, site);
  let raw = 0, gzipped = 0;
  for (const url of new Set(requests.filter((u) => u.startsWith('file://')))) {
    const bytes = readFileSync(new URL(url));
    raw += bytes.length;
    const packed = gzipSync(bytes, { level: 9 }).length;
    gzipped += packed;
    console.log(`  ${basename(new URL(url).pathname).padEnd(12)} ${String(bytes.length).padStart(7)} B, gzipped ${String(packed).padStart(6)} B`);
  }
  console.log(`page transferred: ${raw} B, gzipped ${gzipped} B (${(gzipped / 1024).toFixed(1)} KiB)`);

  // The floor: the page as it stands after its first 計算, figures and chart written in, no script.
  const html = await page.evaluate(() => {
    const copy = document.documentElement.cloneNode(true);
    copy.querySelectorAll('script').forEach((s) => s.remove());
    return '<!DOCTYPE html>' + copy.outerHTML;
  });
  copyFileSync(join(site, 'page.css'), join(folder, 'page.css'));
  writeFileSync(join(folder, 'index.html'), html);
  const first = [], firstPaint = [], floor = [];
  for (let i = 0; i < runs; i++) {
    const { page: p } = await openPage(context, site);
    first.push(await p.evaluate(() => performance.getEntriesByName('telvana-first-figures')[0].startTime));
    firstPaint.push(await p.evaluate(() => (performance.getEntriesByName('first-contentful-paint')[0] || { startTime: NaN }).startTime));
    await p.close();
    const s = await context.newPage();
    await s.goto(pathToFileURL(join(folder, 'index.html')).href);
    await s.waitForFunction(() => performance.getEntriesByName('first-contentful-paint').length > 0);
    floor.push(await s.evaluate(() => performance.getEntriesByName('first-contentful-paint')[0].startTime));
    await s.close();
  }
  console.log(`navigation to the first figures: ${ms(median(first))} (first paint ${ms(median(firstPaint))}); static page's first paint: ${ms(median(floor))} (medians of ${runs}); ratio ${ratio(median(first), median(floor))}`);

  // Time per 計算, and the same six texts written without the engine.
  const perCalc = await page.evaluate(() => {
    const go = document.getElementById('go');
    const n = 2000;
    let t = performance.now();
    for (let i = 0; i < n; i++) go.click();
    const calcTime = (performance.now() - t) / n;
    const cells = [...document.querySelectorAll('#figures tbody td.figure')];
    const texts = cells.map((c) => c.textContent);
    t = performance.now();
    for (let i = 0; i < n; i++) {
      cells.forEach((c, k) => { c.textContent = ''; c.textContent = texts[k]; });
      document.getElementById('announce').textContent = 'x' + i;
    }
    return [calcTime, (performance.now() - t) / n];
  });
  console.log(`per 計算: ${ms(perCalc[0])}; writing the six figures alone: ${ms(perCalc[1])}`);

  // --plans on 10,000 calls.
  const far = ['市内', '隣接～20km', '20～30km', '30～60km', '60～100km', '100～170km', '170km～'];
  const zone = ['平日昼間', '土日夜間', '深夜'];
  let state = 7;
  const random = () => ((state = (state * 1664525 + 1013904223) >>> 0) / 4294967296);
  const lines = [];
  for (let i = 0; i < 10000; i++) lines.push(`${Math.round(random() * 3000) / 100},${far[Math.floor(random() * 7)]},${zone[Math.floor(random() * 3)]}`);
  const log = lines.join('\n') + '\n';
  const path = join(folder, 'calls.csv');
  writeFileSync(path, log);
  const desktop = [], web = [], webFile = [];
  for (let i = 0; i < 3; i++) {
    let t = performance.now();
    execFileSync(calc, ['--log', path, '--plans'], { env: { ...process.env, LC_ALL: 'ja_JP.UTF-8' } });
    desktop.push(performance.now() - t);
    web.push(await page.evaluate((text) => {
      const t0 = performance.now();
      window.telvanaEngine.logPlans(text, 'calls.csv');
      return performance.now() - t0;
    }, log));
    await page.evaluate(() => { document.getElementById('log-result').textContent = ''; });
    t = performance.now();
    await page.setInputFiles('#log-file', path);
    await page.waitForFunction(() => document.getElementById('log-answer'), null, { timeout: 120000 });
    webFile.push(performance.now() - t);
  }
  console.log(`--log --plans, 10,000 calls: page ${ms(median(web))} (file chosen to report shown, in the worker, ${ms(median(webFile))}); desktop telvana-calc ${ms(median(desktop))} (process included; medians of 3); ratios ${ratio(median(web), median(desktop))}, ${ratio(median(webFile), median(desktop))}`);

  // The largest profile the editor takes: 50 rows of 10,000 calls, each row's charges calculated
  // once and added 10,000 times to the exact totals.
  const rows = ['回数,利用時間,距離区分,時間帯'];
  for (let i = 0; i < 50; i++) rows.push(`10000,${0.5 + i * 0.37},${i % 7},${i % 3}`);
  const profilePath = join(folder, 'profile.csv');
  writeFileSync(profilePath, rows.join('\n') + '\n');
  const profileDesktop = [], profileWeb = [];
  for (let i = 0; i < 3; i++) {
    const t = performance.now();
    execFileSync(calc, ['--profile', profilePath, '--plans'], { env: { ...process.env, LC_ALL: 'ja_JP.UTF-8' } });
    profileDesktop.push(performance.now() - t);
    profileWeb.push(await page.evaluate((text) => {
      const t0 = performance.now();
      window.telvanaEngine.profilePlans(text, 'profile.csv');
      return performance.now() - t0;
    }, rows.join('\n') + '\n'));
  }
  console.log(`--profile --plans, 50 rows of 10,000 calls (500,000 calls): page ${ms(median(profileWeb))}; desktop telvana-calc ${ms(median(profileDesktop))} (process included; medians of 3)`);

  // The cheapest table over the widest span: every second of 10,000 minutes looked at; by the
  // engine alone, and from Enter in the span's box to the table shown (worked out in a worker,
  // the chart's steps after it).
  const seconds = [], secondsShown = [], secondsDesktop = [];
  for (let i = 0; i < 3; i++) {
    seconds.push(await page.evaluate(() => {
      const t0 = performance.now();
      window.telvanaEngine.cheapest(6, 0, 0, 10000);
      return performance.now() - t0;
    }));
    await page.selectOption('#far', '6');
    await page.fill('#span-from', '0');
    await page.fill('#span-to', String(10000 - i));
    secondsShown.push(await page.evaluate(() => new Promise((resolve) => {
      const body = document.querySelector('#cheapest tbody');
      const t0 = performance.now();
      new MutationObserver((_, observer) => {
        if (body.rows.length) {
          observer.disconnect();
          resolve(performance.now() - t0);
        }
      }).observe(body, { childList: true });
      document.getElementById('span').requestSubmit();
    })));
    const t = performance.now();
    execFileSync(calc, ['--cheapest', '--csv', '--range', '0:' + (10000 - i), '--distance', '6'], { env: { ...process.env, LC_ALL: 'ja_JP.UTF-8' } });
    secondsDesktop.push(performance.now() - t);
  }
  console.log(`cheapest table by whole seconds, 0 to 10,000 minutes (600,000 seconds): page ${ms(median(seconds))} (Enter to table shown ${ms(median(secondsShown))}); desktop telvana-calc ${ms(median(secondsDesktop))} (process included; medians of 3); ratios ${ratio(median(seconds), median(secondsDesktop))}, ${ratio(median(secondsShown), median(secondsDesktop))}`);
} finally {
  await close();
  rmSync(folder, { recursive: true, force: true });
}
