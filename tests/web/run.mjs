// The web page's tests in a browser (TELVANA_WEB_ENGINE: chromium, firefox or webkit, see
// browser.mjs): node run.mjs SUITE SITE TELVANA_CALC [OUTPUT_FOLDER].
// Each suite compares the page with the desktop program's telvana-calc, byte for byte.
import { engineName, engineReadsLocale, openBrowser, openPage, serveSite } from './browser.mjs';
import { keepSuites } from './keep.mjs';
import { chooseRecord, csvRows, desktopIn, generator, logSettled, logText, planArgs, records, reportRows, spanSettled, unwrapped, assertPageMessage } from './helpers.mjs';
import { liveSuite } from './live.mjs';
import { monthSuite } from './month.mjs';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { createRequire } from 'node:module';
import { join } from 'node:path';

const [suite, site, calc, output = '.'] = process.argv.slice(2);
const desktop = (args, locale, input) => desktopIn(calc, args, locale, input);

const suites = {
  // Every charge of a large table as the desktop's batch mode gives it (the doubles), and the
  // figure texts of single calls in three locales as the desktop writes them.
  async figures() {
    const random = generator(20000411);
    const { context, close } = await openBrowser('ja-JP');
    try {
      const { page } = await openPage(context, site);
      const groups = await page.evaluate(() => window.telvanaEngine.tables().groups);
      const plans = records(groups, random, 40);
      const special = [0, 0.5, 1, 1.5, 3, 2.9999999999, 3.0000000001, 10, 59.99, 60, 100.25, 0.1 + 0.2, 1e-9, 1234.5678, -1, 1e6];
      const cases = [];
      for (let i = 0; i < 2400; i++) {
        const minutes = i < special.length * 3 ? special[i % special.length]
          : Math.round(random() * 120 * 10 ** (i % 4)) / 10 ** (i % 4);
        cases.push({ minutes, far: Math.floor(random() * 7), zone: Math.floor(random() * 3), plan: plans[i % plans.length] });
      }
      const batch = desktop(['--batch'], 'C.UTF-8', cases.map((c) =>
        [String(c.minutes), c.far, c.zone, ...c.plan].join(' ')).join('\n') + '\n').trim().split('\n');
      assert.equal(batch.length, cases.length);
      let compared = 0;
      for (const record of plans) {
        await chooseRecord(page, record);
        const own = cases.map((c, i) => [c, i]).filter(([c]) => c.plan === record);
        const results = await page.evaluate((list) => list.map(([c]) =>
          window.telvanaEngine.calculate(String(c.minutes), c.far, c.zone)), own);
        own.forEach(([c, i], k) => {
          const expected = batch[i].split(' ').map(Number);
          assert.equal(results[k].status, 'ok', JSON.stringify(c));
          expected.forEach((value, comp) => assert.ok(Object.is(results[k].values[comp], value),
            `case ${i} ${JSON.stringify(c)} carrier ${comp}: page ${results[k].values[comp]}, desktop ${value}`));
          compared++;
        });
      }
      console.log(`batch: ${compared} cases, 6 charges each, identical`);
    } finally {
      await close();
    }

    // Single calls: the minutes typed as each locale writes them, the figure texts compared.
    const locales = [['ja_JP.UTF-8', 'ja-JP', '.'], ['de_DE.UTF-8', 'de-DE', ','], ['C.UTF-8', 'en-US', '.']];
    for (const [posix, tag, point] of locales) {
      if (!engineReadsLocale(tag)) {
        console.log(`SKIPPED in ${engineName}: ${posix}, which the C library here does not have`);
        continue;
      }
      const { context: localeContext, close: closeLocale } = await openBrowser(tag);
      try {
        const { page } = await openPage(localeContext, site);
        const groups = await page.evaluate(() => window.telvanaEngine.tables().groups);
        const plans = records(groups, random, 6);
        let compared = 0;
        for (let i = 0; i < 24; i++) {
          let minutes = String(Math.round(random() * 9000) / 100).replace('.', point);
          // Every fourth with digit grouping as the locale writes it (1,234.5 or 1.234,5).
          if (i % 4 === 2) minutes = '1' + (point === ',' ? '.' : ',') + String(200 + i) + point + '5';
          const far = i % 7, zone = i % 3, record = plans[i % plans.length];
          await chooseRecord(page, record);
          const shown = await page.evaluate(([m, f, z]) => window.telvanaEngine.calculate(m, f, z), [minutes, far, zone]);
          const lines = desktop(['--distance', String(far), '--time', String(zone), ...planArgs(record), '--', minutes], posix)
            .trim().split('\n').map((line) => line.replace(/\s+最安$/, '').trim().split(/\s+/).pop());
          assert.deepEqual(shown.figures, lines, `${tag} ${minutes} ${far} ${zone} ${record}`);
          compared++;
        }
        console.log(`${tag}: ${compared} single calls, figure texts identical`);
      } finally {
        await closeLocale();
      }
    }
  },

  // The minutes read with the browser's Intl symbols as the desktop reads them with QLocale's:
  // digit grouping, spaces, signs and exponents in six locales, accepted or refused alike.
  async reading() {
    const texts = ['3', '1.5', '1,5', '1,234.5', '1.234,5', '1 234,5', '1\u202F234,5', '1\u00A0234,5',
      '12,34,567', '1,234', '1.234', '12.345', '1234,5', '1234.5', '−2', '-2', '+3', '2e1', '2E1',
      '2,5×10^1', '2.5×10^1', '1,2,3', '1,23', '１，５', '１．５', '1\u3000234', ' 7 ', '.5', ',5', '5.', '5,'];
    const locales = [['ja_JP.UTF-8', 'ja-JP'], ['de_DE.UTF-8', 'de-DE'], ['fr_FR.UTF-8', 'fr-FR'],
      ['es_ES.UTF-8', 'es-ES'], ['hi_IN.UTF-8', 'hi-IN'], ['sv_SE.UTF-8', 'sv-SE']];
    for (const [posix, tag] of locales) {
      if (!engineReadsLocale(tag)) {
        console.log(`SKIPPED in ${engineName}: ${posix}, which the C library here does not have`);
        continue;
      }
      const { context, close } = await openBrowser(tag);
      try {
        const { page } = await openPage(context, site);
        let accepted = 0;
        const read = (text, locale) => {
          try {
            return desktop(['--', text], locale).trim().split('\n').map((l) => l.replace(/\s+最安$/, '').trim().split(/\s+/).pop());
          } catch {
            return null; // refused: not a number in that locale
          }
        };
        for (const text of texts) {
          const shown = await page.evaluate((t) => window.telvanaEngine.calculate(t, 0, 0), text);
          let figures = read(text, posix);
          // telvana-calc reads an argument that its locale refuses in the C form, as command-line
          // tools do; the page's box, as the window's, reads the locale's form only. Such a text
          // gives the C reading's figures, written in the locale.
          if (figures && shown.status !== 'ok') {
            const c = read(text, 'C.UTF-8');
            if (c && c.join(' ') === figures.map((f) => f.replace(',', '.')).join(' ')) figures = null;
          }
          assert.equal(shown.status === 'ok', figures !== null, `${tag} ${JSON.stringify(text)}: page ${shown.status}, desktop ${figures ? 'reads it' : 'refuses it'}`);
          if (figures) {
            assert.deepEqual(shown.figures, figures, `${tag} ${JSON.stringify(text)}`);
            accepted++;
          }
        }
        console.log(`${tag}: ${texts.length} texts read alike (${accepted} numbers)`);
      } finally {
        await close();
      }
    }
  },

  // The cheapest table by whole seconds against --cheapest --csv, set through the page's own
  // controls: the same runs, bound texts, carriers and charges, each row starting at the text
  // the row before ends with; the chart's strip and its text alternative the same runs.
  async cheapest() {
    const { context, close } = await openBrowser('ja-JP');
    try {
      const { page } = await openPage(context, site);
      const cases = [
        { far: 0, zone: 0, from: '0', to: '10', plans: [] },
        { far: 3, zone: 1, from: '0', to: '60', plans: ['テレチョイス10・テレワイズ10', 'だんぜん昼割'] },
        { far: 6, zone: 2, from: '2.5', to: '30', plans: ['タイムプラス', 'Jワンズ15・ファミリー', 'KDDかけどくパック'] },
        { far: 1, zone: 0, from: '0', to: '5', plans: ['シャベリッチ', 'DDI割引プラン2', 'ハートライン長でん割引'] },
        { far: 4, zone: 1, from: '0.01', to: '1.51', plans: [] },
        { far: 5, zone: 0, from: '59.99', to: '61.005', plans: ['だんぜん昼割'] },
        { far: 2, zone: 2, from: '0', to: '600', plans: ['テレチョイス10・テレワイズ10'] },
      ];
      for (const c of cases) {
        for (const slot of [0, 1, 2, 3, 4, 5, 6, 7]) await page.check(`#plan-${slot}-0`);
        for (const name of c.plans) await page.getByLabel(name, { exact: true }).check();
        await page.selectOption('#far', String(c.far));
        await page.selectOption('#zone', String(c.zone));
        await page.fill('#span-from', c.from);
        await page.fill('#span-to', c.to);
        await page.click('#draw');
        await spanSettled(page);
        const rows = await page.$$eval('#cheapest tbody tr', (trs) => trs.map((tr) => ({ ...tr.dataset, seconds: tr.cells[0].textContent, text: tr.cells[1].textContent })));
        const record = await page.evaluate(() => window.telvanaEngine.record());
        const csv = desktop(['--cheapest', '--csv', '--range', c.from + ':' + c.to, '--distance', String(c.far),
          '--time', String(c.zone), ...planArgs(record)]).trim().split('\r\n').slice(1).map((l) => l.split(','));
        assert.ok(csv.length > 0, JSON.stringify(c));
        assert.equal(rows.length, csv.length, JSON.stringify(c));
        rows.forEach((row, i) => {
          const [over, upTo, first, last, names, low, high] = csv[i];
          const at = `${JSON.stringify(c)} row ${i}`;
          // The CSV writes the minutes in at most 15 significant digits, as spreadsheets keep them,
          // each the same second as the page's exact length.
          for (const [exact, cell] of [[row.first, first], [row.last, last]]) {
            assert.ok(cell.replace(/e.*$/, '').replace(/^[-0.]+/, '').replace('.', '').length <= 15 &&
              Math.abs(Number(cell) - Number(exact)) <= Math.abs(Number(exact)) * 2e-14 &&
              Math.round(Number(cell) * 60) === Math.round(Number(exact) * 60), `${at}: ${row.first}..${row.last} vs ${first}..${last}`);
          }
          assert.equal(row.over, over, at);
          assert.equal(row.upTo, upTo, at);
          assert.equal(row.seconds, over + '超～' + upTo, at);
          if (i > 0) assert.equal(row.over, rows[i - 1].upTo, at);
          assert.equal(row.text, names, at);
          // The CSV writes the charges as figures, 15 significant digits.
          assert.equal(row.lowText, low, at);
          assert.equal(row.highText, high, at);
        });
        // The strip: one piece per row, in order, each telling the row's seconds and carriers,
        // the next beginning where the one before ends; the text alternative the same runs.
        const pieces = await page.$$eval('#chart rect', (rects) => rects.filter((r) => r.querySelector('title')).map((r) => ({
          x: Number(r.getAttribute('x')), width: Number(r.getAttribute('width')), title: r.querySelector('title').textContent })));
        const said = rows.map((row) => row.seconds + '秒 ' + row.text);
        assert.deepEqual(pieces.map((p) => p.title), said, JSON.stringify(c));
        pieces.slice(1).forEach((p, i) => {
          if (pieces[i].width > 0.5) assert.ok(Math.abs(pieces[i].x + pieces[i].width - p.x) < 1e-9, `${JSON.stringify(c)} piece ${i + 1} at ${p.x}`);
        });
        assert.equal(await page.textContent('#chart-svg-desc'), '最安: ' + said.join('。'));
        console.log(`${JSON.stringify(c)}: ${rows.length} runs of whole seconds identical`);
      }
      // A span that holds no whole second: no rows, and the note says why.
      await page.fill('#span-from', '0.001');
      await page.fill('#span-to', '0.01');
      await page.click('#draw');
      await spanSettled(page);
      assert.equal(await page.$$eval('#cheapest tbody tr', (trs) => trs.length), 0);
      assert.match(await page.textContent('#span-note'), /1秒単位の利用時間はありません。範囲を広げてください。/);
    } finally {
      await close();
    }
  },

  // The page as a person uses it: typing (also through an input method), keyboard, bands and
  // plans, Enter; one announcement; accessibility rules; a phone-sized screen.
  async person() {
    const { context, close } = await openBrowser('ja-JP', 360);
    try {
      const { page, requests, errors } = await openPage(context, site);
      const figures = () => page.$$eval('#figures tbody td.figure', (tds) => tds.map((td) => td.dataset.figure));
      const desktopFigures = (args) => desktop(args).trim().split('\n').map((l) => l.replace(/\s+最安$/, '').trim().split(/\s+/).pop());

      // Typed text that is no number: the figures go, the reason stands next to the box.
      await page.fill('#minutes', '');
      await page.type('#minutes', '3分');
      await page.press('#minutes', 'Enter');
      assert.deepEqual(await figures(), ['', '', '', '', '', '']);
      assert.match(await page.textContent('#minutes-note'), /「3分」は分の数として読めません/);
      assert.equal(await page.getAttribute('#minutes', 'aria-invalid'), 'true');

      // Text committed by an input method, then Enter.
      await page.fill('#minutes', '');
      await page.focus('#minutes');
      if (engineName === 'chromium') {
        const cdp = await context.newCDPSession(page);
        await cdp.send('Input.insertText', { text: '１．５' });
      } else {
        console.log(`${engineName}: its driver cannot commit text as an input method does; skipped, the full-width text typed as keys instead`);
        await page.keyboard.type('１．５');
      }
      await page.keyboard.press('Enter');
      assert.deepEqual(await figures(), desktopFigures(['1.5']));
      assert.equal(await page.textContent('#minutes-note'), '');
      assert.equal(await page.getAttribute('#minutes', 'aria-invalid'), null);

      // Bands by keyboard, a plan by keyboard, 計算 by keyboard.
      await page.focus('#far');
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('ArrowDown');
      await page.focus('#zone');
      await page.keyboard.press('ArrowDown');
      await page.focus('#plan-0-0');
      await page.keyboard.press('ArrowDown'); // テレチョイス10・テレワイズ10
      await page.focus('#plan-1-0');
      await page.keyboard.press('ArrowDown'); // タイムプラス clears NTT(1)
      assert.ok(await page.isChecked('#plan-0-0'), 'タイムプラス sets NTT(1) to なし');
      assert.ok(await page.isChecked('#plan-1-1'));
      await page.check('#plan-0-4'); // シャベリッチ clears NTT(2)
      assert.ok(await page.isChecked('#plan-1-0'), 'シャベリッチ sets NTT(2) to なし');
      await page.focus('#go');
      await page.keyboard.press('Enter');
      assert.equal(await page.inputValue('#far'), '2');
      assert.equal(await page.inputValue('#zone'), '1');
      const expected = desktopFigures(['1.5', '--distance', '2', '--time', '1', '--plan', '0=40']);
      assert.deepEqual(await figures(), expected);
      const cheapestRows = await page.$$eval('#figures tbody tr.cheapest td.mark', (tds) => tds.map((td) => td.textContent));
      assert.ok(cheapestRows.length >= 1 && cheapestRows.every((t) => t === '最安'));

      // One polite announcement for the result; no live region per figure.
      const live = await page.$$eval('#calc-title ~ [aria-live], #figures [aria-live]', (nodes) => nodes.map((n) => n.getAttribute('aria-live')));
      assert.deepEqual(live, ['polite']);
      assert.match(await page.textContent('#announce'), /^最安 .+円/);
      // The same text as the engine's own announcement of the result (rules/call_result.h, which
      // the window uses too).
      const told = await page.evaluate(() => window.telvanaEngine.calculate(document.querySelector('#minutes').value, Number(document.querySelector('#far').value), Number(document.querySelector('#zone').value)).announcement);
      assert.equal(await page.textContent('#announce'), told);

      // The chart's text alternative names the cheapest carriers interval by interval.
      await page.click('#draw');
      const description = await page.textContent('#chart-svg-desc');
      const rows = await page.$$eval('#cheapest tbody tr', (trs) => trs.map((tr) => tr.cells[1].textContent));
      for (const names of rows) assert.ok(description.includes(names), names);

      // Keyboard reaches every control in order.
      await page.focus('#minutes');
      const reached = [];
      for (let i = 0; i < 4; i++) {
        await page.keyboard.press('Tab');
        reached.push(await page.evaluate(() => document.activeElement.id));
      }
      assert.deepEqual(reached, ['far', 'zone', 'go', 'plan-0-4']);

      // Accessibility rules.
      const axe = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
      await page.addScriptTag({ content: axe });
      const violations = await page.evaluate(async () => (await window.axe.run(document, { preload: false })).violations.map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', ')));
      assert.deepEqual(violations, []);

      // A phone: 360 px wide, no sideways scrolling, controls at least 24 × 24 px.
      const overflow = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
      assert.equal(overflow, 0);
      const small = await page.$$eval('input, select, button', (nodes) => nodes.filter((n) => {
        const box = n.getBoundingClientRect();
        return box.width < 24 || box.height < 24;
      }).map((n) => n.id));
      assert.deepEqual(small, []);
      mkdirSync(output, { recursive: true });
      await page.evaluate(() => window.scrollTo(0, 0));
      await page.screenshot({ path: join(output, 'web-phone.png'), fullPage: false });

      // Nothing from anywhere but the page's own files.
      assert.deepEqual(requests.filter((url) => !url.startsWith('file://') && !url.startsWith('data:') && !url.startsWith('blob:')), []);
      assert.deepEqual(errors, []);
      console.log('person: typing, input method, keyboard, plans, announcement, axe, 360 px: as expected');

      // The same page from a static host: its first figures, and no request beyond its origin.
      const host = await serveSite(site);
      try {
        const served = await openPage(context, site, host.origin + '/');
        const shown = await served.page.$$eval('#figures tbody td.figure', (tds) => tds.map((td) => td.dataset.figure));
        assert.deepEqual(shown, desktopFigures(['3']));
        assert.deepEqual(served.requests.filter((url) => !url.startsWith(host.origin + '/')), []);
        assert.deepEqual(served.errors, []);
        console.log('static host: the same figures, requests to its own origin only');
      } finally {
        await host.stop();
      }
    } finally {
      await close();
    }
  },
};

// A month of calls: files in each encoding the desktop reads, chosen and dropped, the page's
// report against --log FILE --plans --csv field by field, and a bad line's message.
suites.log = async function log() {
  const random = generator(1102);
  const folder = mkdtempSync(join(tmpdir(), 'telvana-logs-'));
  const text = logText(random, 60);
  const files = {
    'utf8-bom.csv': Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(text)]),
    'plain.csv': Buffer.from(text.replace(/\r\n/g, '\n')),
    'utf16.txt': Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(text, 'utf16le')]),
    'sjis.csv': execFileSync('iconv', ['-f', 'UTF-8', '-t', 'CP932'], { input: text }),
    'bad.csv': Buffer.from('3,市内,平日昼間\n3分,市内,平日昼間\n'),
    'bad-band.csv': Buffer.from('3,市外,平日昼間\n'),
    'bad-semicolons.csv': Buffer.from('3;市内;平日昼間\n'),
    'bad-fields.csv': Buffer.from('# 12月\n3,市内\n'),
    'bad-time.csv': Buffer.from('3,市内,平日昼間\n5,隣接〜20km,夜\n'),
    'bad-long.csv': Buffer.from('3,市内,平日昼間,' + 'メモ'.repeat(700) + '\n'),
  };
  // Shift_JIS from every part of code page 932 (symbols, kana, both kanji levels, NEC's special
  // row, NEC's and IBM's extensions, half-width katakana, the user-defined area), and a line
  // that ends within a character: the browser's TextDecoder and telvana-calc's converter must
  // take and refuse the same bytes.
  const sjis = (part) => execFileSync('iconv', ['-f', 'UTF-8', '-t', 'CP932'], { input: part });
  const everyPart = Buffer.from([0x81, 0x40, 0x82, 0xa0, 0x83, 0x94, 0x88, 0x9f, 0x98, 0x9f, 0xea, 0xa4, 0x87, 0x40, 0x87, 0x90, 0xed, 0x40, 0xee, 0xfc, 0xfa, 0x40, 0xfc, 0x4b, 0xb1, 0xdf, 0xf0, 0x40, 0xf9, 0xfc]);
  files['sjis-every-part.csv'] = Buffer.concat([sjis(text), sjis('5,隣接～20km,深夜,'), everyPart, Buffer.from('\r\n')]);
  // The page's script refuses such a file as a whole (docs/web.md); the engine reading the bytes
  // names its line, as telvana-calc does.
  const engineOnly = { 'bad-sjis.csv': Buffer.concat([sjis('3,市内,平日昼間\r\n4,市内,深夜,メモ'), Buffer.from([0x82, 0x0d, 0x0a])]) };
  for (const [name, bytes] of Object.entries({ ...files, ...engineOnly })) writeFileSync(join(folder, name), bytes);
  // A Japanese user: the messages in Japanese, as the page's are.
  const run = (name) => {
    try {
      return { out: execFileSync(calc, ['--log', name, '--plans', '--csv'], { cwd: folder, encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'], env: { ...process.env, LC_ALL: 'ja_JP.UTF-8', LANG: 'ja_JP.UTF-8', LANGUAGE: '' } }) };
    } catch (failure) {
      if (failure.stderr === null) throw failure;
      return { err: failure.stderr.toString() };
    }
  };
  const shownMessages = {};
  const { context, close } = await openBrowser('ja-JP', 360);
  try {
    const { page, requests, errors } = await openPage(context, site);
    for (const name of Object.keys(files)) {
      await page.setInputFiles('#log-file', join(folder, name));
      await logSettled(page);
      const expected = run(name);
      if (expected.err !== undefined) {
        const shown = await page.textContent('#log-status .error');
        assertPageMessage(name, shown, expected.err);
        shownMessages[name] = shown;
        console.log(`${name}: the page's message: ${shown}`);
        continue;
      }
      const rows = await reportRows(page);
      assert.deepEqual(rows, csvRows(expected.out).slice(1), name);
      assert.equal(await page.textContent('#log-status'), `「${name}」の通話を読みました。結果は下のとおりです。`, name);
      console.log(`${name}: ${rows.length} rows identical`);
    }
    // The engine's own reading of each file's bytes (plansFeedBytes: the encoding decided as
    // telvana-calc decides it, Shift_JIS by the browser's TextDecoder), in pieces of 7 bytes:
    // the same rows as telvana-calc's and the page's messages, and the same opening sentences as
    // telvana-calc's text form, whose lines are those sentences wrapped.
    for (const [name, bytes] of Object.entries({ ...files, ...engineOnly })) {
      const report = await page.evaluate(([list, file]) => {
        const engine = window.telvanaEngine;
        const all = new Uint8Array(list);
        engine.plansBegin(file);
        for (let at = 0; at < all.length; at += 7) {
          if (!engine.plansFeedBytes(all.subarray(at, at + 7))) break;
        }
        return engine.plansFinish();
      }, [[...bytes], name]);
      const expected = run(name);
      if (expected.err !== undefined) {
        assertPageMessage(name, report.error, expected.err);
        if (name in shownMessages) assert.equal(report.error, shownMessages[name], name);
        continue;
      }
      const rows = [...report.sections.flatMap((section) => section.rows), ...report.whole]
        .map((row) => [row.carrier, row.kind, row.plans, row.condition, row.total, row.saving]);
      assert.deepEqual(rows, csvRows(expected.out).slice(1), name);
      const textForm = execFileSync(calc, ['--log', name, '--plans'], { cwd: folder, encoding: 'utf8', env: { ...process.env, LC_ALL: 'ja_JP.UTF-8', LANG: 'ja_JP.UTF-8', LANGUAGE: '' } });
      const paragraphs = textForm.split('\n\n');
      assert.equal(unwrapped(report.opening.join('\n')), unwrapped(paragraphs[0]), name);
      assert.equal(report.note, unwrapped(paragraphs[1]), name);
    }
    console.log('the engine reading the bytes itself: the same reports and messages');
    // A Shift_JIS log dropped on the page, the page still 360 px wide.
    await page.evaluate(() => { document.querySelector('#log-result').textContent = ''; });
    const bytes = [...files['sjis.csv']];
    await page.evaluate((list) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(list)], 'sjis.csv'));
      document.querySelector('#drop').dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, bytes);
    await logSettled(page);
    assert.deepEqual(await reportRows(page), csvRows(run('sjis.csv').out).slice(1));
    assert.equal(await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth), 0);
    // The report's table keeps to the accessibility rules too.
    const axe = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
    await page.addScriptTag({ content: axe });
    const violations = await page.evaluate(async () => (await window.axe.run(document, { preload: false })).violations.map((v) => v.id));
    assert.deepEqual(violations, []);
    assert.deepEqual(requests.filter((url) => !url.startsWith('file://') && !url.startsWith('data:') && !url.startsWith('blob:')), []);
    assert.deepEqual(errors, []);
    console.log('dropped Shift_JIS log: identical, no sideways scrolling, no accessibility violation');
  } finally {
    await close();
    rmSync(folder, { recursive: true, force: true });
  }
};

// The usage profile: profiles through the engine and the editor against telvana-calc's report of
// the log with each row written out, field by field; the editor by keyboard alone at 360 px, its
// bad rows' messages, the month's bars and their text alternative, and a screenshot.
suites.profile = async function profile() {
  const folder = mkdtempSync(join(tmpdir(), 'telvana-profile-'));
  const expanded = (rows) => '分,距離,時間帯\n' + rows.flatMap(([count, rest]) => Array(count).fill(rest)).join('\n') + '\n';
  const profileText = (rows) => '回数,利用時間,距離区分,時間帯\n' + rows.map(([count, rest]) => count + ',' + rest).join('\n') + '\n';
  const reportOf = (rows) => {
    writeFileSync(join(folder, 'expanded.csv'), expanded(rows));
    writeFileSync(join(folder, 'profile.csv'), profileText(rows));
    const log = desktop(['--log', join(folder, 'expanded.csv'), '--plans', '--csv']);
    assert.equal(desktop(['--profile', join(folder, 'profile.csv'), '--plans', '--csv']), log);
    return csvRows(log).slice(1);
  };
  const cases = {
    typical: [[30, '3,0,0'], [8, '15,4,1']],
    fractions: [[10000, '0.1,6,0'], [3, '0.7,2,1']],
    everyBand: [[5, '3,0,0'], [4, '7,1,1'], [3, '2.5,2,2'], [2, '9,3,0'], [6, '1.1,4,1'], [9, '20,5,2'], [1, '60,6,0']],
    oneCall: [[1, '12.5,3,2']],
  };
  const { context, close } = await openBrowser('ja-JP', 360);
  try {
    const { page, requests, errors } = await openPage(context, site);
    // The rows as the report's CSV writes them: carrier, kind, plans, condition, total, saving.
    const rowsOf = (target) => target.$$eval('#profile-details tbody tr', (trs) => trs.map((tr) => [tr.dataset.carrier, tr.dataset.kind,
      tr.dataset.plans, tr.dataset.condition, ...[...tr.querySelectorAll('td.figure')].map((td) => td.dataset.value)]));
    const shownRows = () => rowsOf(page);
    for (const [name, rows] of Object.entries(cases)) {
      const report = await page.evaluate((text) => window.telvanaEngine.profilePlans(text, 'p'), profileText(rows));
      const pageRows = [...report.sections.flatMap((section) => section.rows), ...report.whole]
        .map((r) => [r.carrier, r.kind, r.plans, r.condition, r.total, r.saving]);
      assert.deepEqual(pageRows, reportOf(rows), name);
      console.log(`${name}: ${pageRows.length} rows identical to --log expanded.csv --plans --csv`);
    }
    // The editor's first rows and their answer, on a phone's whole width; then changed by keyboard
    // alone.
    await page.waitForSelector('#profile-details', { state: 'attached' });
    assert.deepEqual(await shownRows(), reportOf(cases.typical));
    mkdirSync(output, { recursive: true });
    const shot = join(output, 'web-profile-' + engineName + '.png');
    if (engineName === 'chromium') {
      const box = await page.evaluate(() => {
        const r = document.querySelector('section[aria-labelledby="profile-title"]').getBoundingClientRect();
        return { x: 0, y: r.top + window.scrollY - 8, width: document.documentElement.clientWidth, height: r.height + 16 };
      });
      await page.screenshot({ path: shot, fullPage: true, clip: box });
    } else {
      await page.evaluate(() => document.getElementById('profile-title').scrollIntoView());
      await page.screenshot({ path: shot });
    }
    const tabTo = async (id) => {
      for (let i = 0; i < 300 && (await page.evaluate(() => document.activeElement?.id)) !== id; i++) await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement?.id), id);
    };
    // A box reached by Tab holds its text selected; Backspace clears it (as often as it has
    // characters, should a browser leave the caret at its end instead).
    const typeInto = async (id, text) => {
      await tabTo(id);
      const length = (await page.evaluate((box) => document.getElementById(box).value, id)).length;
      for (let i = 0; i < Math.max(1, length); i++) await page.keyboard.press('Backspace');
      await page.keyboard.type(text);
    };
    await typeInto('profile-count-0', '12');
    await typeInto('profile-minutes-0', '4.5');
    await page.keyboard.press('Tab');
    await page.keyboard.press('ArrowDown'); // 隣接～20km
    // The second row removed by its button, then a new one added, all forward along the tab
    // order (Firefox takes no key on a page that Tab has left for its own window and come back to).
    await tabTo('profile-remove-1');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.querySelectorAll('.profile-row').length === 1);
    assert.equal(await page.evaluate(() => document.activeElement?.id), 'profile-count-0');
    await tabTo('profile-add');
    await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(() => document.activeElement?.id), 'profile-count-1');
    const bad = { '0': '回数は1以上の整数で入力してください。', '2.5': '回数は1以上の整数で入力してください。', '10001': '1行の回数は10000回までです。行を分けてください。' };
    for (const [text, message] of Object.entries(bad)) {
      await typeInto('profile-count-1', text);
      assert.equal(await page.textContent('#profile-error-1'), message, text);
      assert.equal(await page.evaluate(() => document.getElementById('profile-count-1').value), text, 'what was typed stays');
      assert.match(await page.textContent('#profile-summary'), /1行に誤りがあります/);
    }
    await typeInto('profile-count-1', '7');
    for (const [text, message] of Object.entries({ 'abc': /利用時間は数で入力してください/, '-1': /利用時間は0以上で入力してください/ })) {
      await typeInto('profile-minutes-1', text);
      assert.match(await page.textContent('#profile-error-1'), message, text);
    }
    await typeInto('profile-minutes-1', '2');
    const edited = [[12, '4.5,1,0'], [7, '2,0,0']];
    assert.deepEqual(await shownRows(), reportOf(edited));
    const summary = await page.textContent('#profile-summary');
    assert.match(summary, /^2行、19通話です。おすすめは/);
    // The bars: one pair per carrier, the choice marked, every figure in the text alternative.
    const label = await page.getAttribute('#profile-result svg', 'aria-label');
    const report = await page.evaluate((text) => window.telvanaEngine.profilePlans(text, 'p'), profileText(edited));
    for (const bar of report.bars) assert.ok(label.includes(bar.carrier + ': プランなし' + bar.plainText + '円'), bar.carrier);
    assert.equal(await page.$$eval('#profile-result .bars-mark', (marks) => marks.length), 1);
    assert.equal(await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth), 0);
    const axe = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
    await page.addScriptTag({ content: axe });
    const violations = await page.evaluate(async () => (await window.axe.run(document, { preload: false })).violations.map((v) => v.id));
    assert.deepEqual(violations, []);
    // Kept: the same rows after a reload, and from the address in another tab (linked), a bad row's
    // text as it was typed.
    await typeInto('profile-minutes-1', '2x');
    await page.keyboard.press('Tab');
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    assert.equal(await page.evaluate(() => document.getElementById('profile-minutes-1').value), '2x');
    await typeInto('profile-minutes-1', '2');
    await page.keyboard.press('Tab');
    assert.deepEqual(await shownRows(), reportOf(edited));
    const address = await page.evaluate(() => location.href);
    assert.match(address, /profile=12\*4\.5\*1\*0(~|%7E)7\*2\*0\*0/);
    const other = await openPage(context, site, address);
    assert.deepEqual(await rowsOf(other.page), reportOf(edited));
    await other.page.close();
    assert.deepEqual(requests.filter((url) => !url.startsWith('file://') && !url.startsWith('data:')), []);
    assert.deepEqual(errors, []);
    console.log('editor by keyboard at 360 px: the expanded log\'s report, bad rows told, kept over a reload');
  } finally {
    await close();
    rmSync(folder, { recursive: true, force: true });
  }
};
suites.live = () => liveSuite({ site, desktop });
suites.month = () => monthSuite({ site, calc, desktop });
// The page as people keep and share it: suites of their own (keep.mjs).
for (const [name, run] of Object.entries(keepSuites)) suites[name] = () => run(site, calc, output);

if (!suites[suite]) {
  console.error('usage: node run.mjs ' + Object.keys(suites).join('|') + ' SITE TELVANA_CALC [OUTPUT]');
  process.exit(2);
}
if (!existsSync(join(site, 'engine.js'))) {
  console.error(`${site}/engine.js is missing: build the page first (cmake --preset web && cmake --build --preset web)`);
  process.exit(1);
}
await suites[suite]();
