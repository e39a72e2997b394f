// What the browser suites share: the desktop program run beside the page, cases made the same
// on every run, plan records set through the page's engine, CSV read back, logs written.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';

// The desktop program calc in a locale (LC_ALL and LANG), its standard output.
export function desktopIn(calc, args, locale = 'ja_JP.UTF-8', input = undefined) {
  return execFileSync(calc, args, {
    encoding: 'utf8', input, maxBuffer: 1 << 28, stdio: ['pipe', 'pipe', 'pipe'],
    env: { ...process.env, LC_ALL: locale, LANG: locale, LANGUAGE: '' },
  });
}

// A small deterministic generator, so that a failing case comes back on the next run.
export function generator(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state * 1664525 + 1013904223) >>> 0;
    return state / 4294967296;
  };
}

// Plan records the options dialog can hold, from the catalogue the page's engine gives.
export function records(groups, random, count) {
  const out = [new Array(8).fill(0)];
  while (out.length < count) {
    const record = groups.map((g) => g.choices[Math.floor(random() * g.choices.length)].code);
    if (record[0] === 40 && record[1] !== 0) record[1] = 0;
    out.push(record);
  }
  return out;
}

// Sets record through the engine's own choices: slot 1 before slot 0, so that an NTT(1) plan
// beside an NTT(2) one stands as the dialog leaves it when chosen after it.
export async function chooseRecord(page, record) {
  await page.evaluate((codes) => {
    const engine = window.telvanaEngine;
    for (const slot of [1, 0, 2, 3, 4, 5, 6, 7]) engine.choosePlan(slot, codes[slot]);
    const held = engine.record();
    if (held.some((code, slot) => code !== codes[slot])) throw new Error('record not held: ' + held);
  }, record);
}

export const planArgs = (record) => record.flatMap((code, slot) => (code ? ['--plan', slot + '=' + code] : []));

// A CSV table as rows of fields (RFC 4180: quoted fields may hold commas and doubled quotes).
export function csvRows(text) {
  return text.replace(/^\uFEFF/, '').split('\r\n').filter((line) => line !== '').map((line) => {
    const fields = [];
    let field = '', quotedField = false;
    for (let i = 0; i < line.length; i++) {
      const ch = line[i];
      if (quotedField) {
        if (ch === '"' && line[i + 1] === '"') { field += '"'; i++; }
        else if (ch === '"') quotedField = false;
        else field += ch;
      } else if (ch === '"') quotedField = true;
      else if (ch === ',') { fields.push(field); field = ''; }
      else field += ch;
    }
    fields.push(field);
    return fields;
  });
}

// A log of calls as people keep one: a header, comments, names and positions, full-width digits.
export function logText(random, calls) {
  const far = ['市内', '隣接～20km', '20～30km', '30～60km', '60～100km', '100～170km', '170km～'];
  const zone = ['平日昼間', '土日夜間', '深夜'];
  const lines = ['分,距離,時間帯,メモ', '# 12月の通話'];
  for (let i = 0; i < calls; i++) {
    let minutes = String(Math.round(random() * 3000) / 100);
    if (i % 7 === 3) minutes = minutes.replace(/[0-9.]/g, (c) => String.fromCharCode(c.charCodeAt(0) + 0xfee0));
    const f = Math.floor(random() * 7), z = Math.floor(random() * 3);
    // The wave dash 〜 (U+301C) as some input methods type it, beside ～ (U+FF5E).
    const farName = i % 4 === 1 ? far[f].replace('～', '\u301C') : far[f];
    lines.push([minutes, i % 2 ? farName : String(f), i % 3 ? zone[z] : String(z), '2000-12-' + (1 + (i % 28))].join(i % 5 ? ',' : '\t'));
  }
  return lines.join('\r\n') + '\r\n';
}

// Waits until the chart and the cheapest table stand for the choices made (a wide span is
// worked out in a worker, the section busy meanwhile).
export async function spanSettled(page) {
  await page.waitForFunction(() => !document.getElementById('span-section').hasAttribute('aria-busy'), null, { timeout: 120000 });
}

// Waits until the log chosen last is read: its report or its message shown.
export async function logSettled(page) {
  await page.waitForFunction(() => !document.getElementById('log-section').hasAttribute('aria-busy'), null, { timeout: 300000 });
}

// The month report's rows as telvana-calc --plans --csv writes them: carrier, kind, plans,
// condition, total, saving.
export function reportRows(page) {
  return page.$$eval('#log-details tbody tr', (trs) => trs.map((tr) => [tr.dataset.carrier, tr.dataset.kind,
    tr.dataset.plans, tr.dataset.condition, ...[...tr.querySelectorAll('td.figure')].map((td) => td.dataset.value)]));
}

// A text form's paragraph as one line: its lines break at a blank, or in Japanese between two
// wide characters with nothing dropped.
export function unwrapped(paragraph) {
  const wide = /[\u3000-\u30ff\u4e00-\u9fff\uff01-\uff60]/;
  return paragraph.split('\n').reduce((joined, line) => {
    if (joined === '') return line;
    const between = wide.test(joined.slice(-1)) && wide.test(line[0]);
    return between ? joined + line : `${joined} ${line}`;
  }, '');
}

// The page's own wording of a log's fault, from telvana-calc's catalogue: the same file and line
// as telvana-calc's message names (err, its standard error), in sentences for a page user, with
// no command, option or field name to type. A fault of the whole file (its encoding) names the
// file.
export function assertPageMessage(name, shown, err) {
  const terminal = err.replace(/^telvana-calc: /, '').trimEnd();
  const [, where, cause] = terminal.match(/^(「[^」]+」の\d+行目): (.*)。合計は出力なし$/) ?? [];
  if (where === undefined) {
    const file = terminal.match(/^「[^」]+」/);
    assert.ok(file && shown.startsWith(file[0]), `${name}: ${shown} / ${terminal}`);
  } else {
    assert.ok(cause !== '', `${name}: ${terminal}`);
    assert.ok(shown.startsWith(`${where}に誤りがあります: `), `${name}: ${shown}`);
    assert.ok(shown.endsWith('。ログを直して、もう一度選んでください。'), `${name}: ${shown}`);
  }
  assert.doesNotMatch(shown, /telvana-calc|--|MINUTES|DISTANCE|TIME/, name);
  // Sentences throughout, none of the terminal's terse endings.
  assert.doesNotMatch(shown, /でない|が不正|不可|超える長さ|が範囲外/, name);
}
