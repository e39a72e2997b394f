// A month of calls as the page reports it: the answer first (the same opening sentence as
// telvana-calc --log FILE --plans), then a block per carrier on a phone; big logs read in a
// worker with progress while the page keeps answering; a failure says why and keeps the report
// shown before. The logs are written for the run into a temporary folder.
import { engineName, openBrowser, openPage } from './browser.mjs';
import { csvRows, generator, logSettled, logText, reportRows, unwrapped, assertPageMessage } from './helpers.mjs';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { closeSync, copyFileSync, mkdtempSync, openSync, rmSync, writeFileSync, writeSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, dirname, join } from 'node:path';

// A log of about `bytes` bytes: logText's calls again and again after its header.
function writeBigLog(path, bytes, random) {
  const block = Buffer.from(logText(random, 5000).split('\r\n').slice(2).join('\r\n'));
  const fd = openSync(path, 'w');
  writeSync(fd, Buffer.from('分,距離,時間帯,メモ\r\n'));
  for (let written = 0; written < bytes; written += block.length) writeSync(fd, block);
  closeSync(fd);
}

// telvana-calc's report of a log in Japanese: its CSV rows, its opening sentence (the first
// paragraph of the text form, its lines joined again at the spaces they were cut at), or its
// message.
function desktopReport(calc, path) {
  const env = { ...process.env, LC_ALL: 'ja_JP.UTF-8', LANG: 'ja_JP.UTF-8', LANGUAGE: '' };
  // In the log's folder, so that its messages name the file as the page does.
  const run = (args) => execFileSync(calc, args, { cwd: dirname(path), encoding: 'utf8', maxBuffer: 1 << 26, stdio: ['ignore', 'pipe', 'pipe'], env });
  const name = basename(path);
  try {
    const text = run(['--log', name, '--plans']);
    return { rows: csvRows(run(['--log', name, '--plans', '--csv'])).slice(1), opening: unwrapped(text.split('\n\n')[0]) };
  } catch (failure) {
    if (failure.stderr === null) throw failure;
    return { message: failure.stderr.toString() };
  }
}

// Watches the page from now on: the longest gap between two frames, and whether a progress bar
// was shown while the log was read.
function watch(page) {
  return page.evaluate(() => {
    window.watched = { gap: 0, progress: false, stop: false };
    let last = performance.now();
    const tick = (t) => {
      window.watched.gap = Math.max(window.watched.gap, t - last);
      last = t;
      if (!window.watched.stop) requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
    new MutationObserver(() => {
      if (document.querySelector('#log-status progress')) window.watched.progress = true;
    }).observe(document.getElementById('log-status'), { childList: true, subtree: true });
  });
}

async function watched(page) {
  return page.evaluate(() => {
    window.watched.stop = true;
    return window.watched;
  });
}

// Reads path in the page and checks its report against telvana-calc's, or its message; a
// message leaves the report before it standing.
async function readAndCompare(page, calc, path, { big = false } = {}) {
  const before = await page.evaluate(() => document.getElementById('log-result').innerHTML);
  await watch(page);
  const started = Date.now();
  await page.setInputFiles('#log-file', path);
  await logSettled(page);
  const took = Date.now() - started;
  const seen = await watched(page);
  const expected = desktopReport(calc, path);
  const name = path.split('/').pop();
  if (expected.message) {
    assertPageMessage(name, await page.textContent('#log-status .error'), expected.message);
    assert.equal(await page.evaluate(() => document.getElementById('log-result').innerHTML), before, name + ': the report before kept');
  } else {
    assert.deepEqual(await reportRows(page), expected.rows, name);
    assert.equal(await page.textContent('#log-answer p:first-child'), expected.opening, name + ': the opening sentence');
    assert.match(await page.textContent('#log-result h3'), new RegExp(name.replace(/\./g, '\\.')));
  }
  if (big) {
    assert.ok(seen.progress, name + ': progress shown');
    // The page kept painting while the log was read (see live.mjs): the gap is printed, and
    // asserted only against the time the reading took.
    if (engineName === 'chromium') assert.ok(seen.gap < took / 3, `${name}: longest frame gap ${seen.gap} ms of ${took} ms`);
  }
  console.log(`${name}: ${expected.message ? 'the same message, the report before kept' : expected.rows.length + ' rows and the opening sentence identical'}; longest frame gap ${seen.gap.toFixed(1)} ms in ${took} ms${seen.progress ? ', progress shown' : ''}`);
}

// No carrier or plan name broken across lines anywhere on the page (the month's report, the
// figures, the cheapest table, the plans), nothing wider than the screen.
async function namesWhole(page, width) {
  const broken = await page.evaluate(() => {
    const engine = window.telvanaEngine.tables();
    const names = new Set([...engine.carriers.map((n) => n.trim()), ...engine.groups.flatMap((g) => g.choices.map((c) => c.name))]);
    names.delete('なし');
    const out = [];
    const walker = document.createTreeWalker(document.querySelector('main'), NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      for (const name of names) {
        for (let at = node.data.indexOf(name); at >= 0; at = node.data.indexOf(name, at + 1)) {
          const range = document.createRange();
          range.setStart(node, at);
          range.setEnd(node, at + name.length);
          const tops = new Set([...range.getClientRects()].map((r) => Math.round(r.top)));
          if (tops.size > 1) out.push(name + ' in ' + node.data);
        }
      }
    }
    return out;
  });
  assert.deepEqual(broken, [], `${width} px: names broken across lines`);
  assert.equal(await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth), 0, `${width} px: sideways scrolling`);
  const layout = await page.$eval('.plan-table thead', (head) => getComputedStyle(head).position);
  console.log(`${width} px: no name broken, no sideways scrolling, ${layout === 'absolute' ? 'a block per row' : 'tables'}`);
}

export async function monthSuite({ site, calc }) {
  const folder = mkdtempSync(join(tmpdir(), 'telvana-month-'));
  const random = generator(311);
  const path = (name) => join(folder, name);
  writeFileSync(path('small.csv'), logText(random, 40));
  // The sanitizer build's telvana-calc takes minutes over the big logs; the normal build reads them.
  const big = process.env.TELVANA_WEB_SMALL_LOGS !== '1';
  if (big) {
    writeFileSync(path('lines-200000.csv'), logText(random, 200000));
    writeBigLog(path('log-30mb.csv'), 30e6, random);
    writeBigLog(path('log-50mb.csv'), 50e6, random);
    writeFileSync(path('one-line-10mb.csv'), '3,市内,平日昼間,' + 'メモ'.repeat(10e6 / 6));
  } else {
    console.log('SKIPPED here: the logs of 200,000 lines, 30 and 50 MB and one 10-MB line (the normal build reads them)');
  }
  writeFileSync(path('late-bad-line.csv'), logText(random, 3000) + '3,市内,夜\r\n');
  writeFileSync(path('undecodable.csv'), Buffer.from([0x33, 0x2c, 0xff, 0xfe, 0x80, 0x0a]));
  const { context, close } = await openBrowser('ja-JP', 360);
  try {
    const { page, errors } = await openPage(context, site);
    await readAndCompare(page, calc, path('small.csv'));
    // Plans chosen, so that the captions and headings name them too.
    for (const plan of ['シャベリッチ', 'Jワンズ15・ファミリー', 'ハートライン長でん割引', 'KDDかけどくパック']) {
      await page.getByLabel(plan, { exact: true }).check();
    }
    await namesWhole(page, 360);
    await page.setViewportSize({ width: 1024, height: 800 });
    await namesWhole(page, 1024);
    await page.setViewportSize({ width: 360, height: 800 });
    if (big) {
      await readAndCompare(page, calc, path('lines-200000.csv'), { big: true });
      await readAndCompare(page, calc, path('log-30mb.csv'), { big: true });
      await readAndCompare(page, calc, path('log-50mb.csv'), { big: true });
      await readAndCompare(page, calc, path('one-line-10mb.csv'));
    }
    await readAndCompare(page, calc, path('late-bad-line.csv'));
    await readAndCompare(page, calc, path('undecodable.csv'));
    const before = await page.evaluate(() => document.getElementById('log-result').innerHTML);
    // A file cut short while it is read: the reason, and the report before kept; or, where the
    // browser has held the file as it was chosen (WebKit), the report of that.
    writeBigLog(path('changing.csv'), 30e6, random);
    copyFileSync(path('changing.csv'), path('as-chosen.csv'));
    await page.setInputFiles('#log-file', path('changing.csv'));
    await page.waitForSelector('#log-status progress', { timeout: 20000 });
    writeFileSync(path('changing.csv'), '3,市内,平日昼間\n');
    await logSettled(page);
    const told = await page.evaluate(() => document.querySelector('#log-status .error')?.textContent ?? null);
    if (told === null) {
      assert.deepEqual(await reportRows(page), desktopReport(calc, path('as-chosen.csv')).rows, 'the file as chosen');
      console.log('a file cut short while read: reported as it was chosen');
    } else {
      assert.match(told, /^「changing\.csv」を読み終えられませんでした（.+）。前の結果はそのまま残しています。$/);
      assert.equal(await page.evaluate(() => document.getElementById('log-result').innerHTML), before);
      console.log('a file cut short while read: ' + told);
    }
    assert.deepEqual(errors, []);
  } finally {
    await close();
    rmSync(folder, { recursive: true, force: true });
  }
}
