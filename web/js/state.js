// The page's choices kept: in the address (after #), so that a result can be sent and
// bookmarked and the back button steps through earlier choices, and in localStorage, so that a
// reload opens with them. The address holds numbers as JavaScript writes them (a period, every
// digit of the double) and bands and plans as positions and codes, the same in every language:
//   #min=3&far=0&zone=0&plans=0.0.0.0.0.0.0.0&from=0&to=10
// Other parts of the page add choices of their own (parts: { key, longest, owns(target), text(),
// apply(text) }; text '' for the part's first choice, which the address leaves out), such as
// the usage profile's rows (profile.js).
// A settled choice (a band, a plan, 計算, グラフ, a box left) adds an entry to the history; the
// keys typed into a box change the entry the typing began.
import { $, localeSymbols, quoted } from './shared.js';

const STORAGE_KEY = 'telvana-choices';
// The longest text of one choice that is read: a longer one is no choice of this page.
const LONGEST = 64;
const NUMBER = /^-?(?:\d+\.?\d*|\.\d+)(?:e[+-]?\d+)?$/i;
const BOXES = ['minutes', 'span-from', 'span-to'];

// localStorage, or null where the browser gives none (a file:// page in some browsers, a
// private window, storage switched off).
function storage() {
  try {
    const kept = window.localStorage;
    kept.getItem(STORAGE_KEY);
    return kept;
  } catch {
    return null;
  }
}

// A number of the page's boxes as the box's text in the browser's notation, exactly that double
// when read back; null when the locale cannot write it so.
function boxText(context, value) {
  const { engine } = context;
  for (const text of [engine.writeNumber(value), String(value).replace('.', localeSymbols().decimal)]) {
    if (engine.readNumber(text) === value) return text;
  }
  return null;
}

function encode(choices) {
  return new URLSearchParams({
    min: String(choices.minutes), far: String(choices.far), zone: String(choices.zone),
    plans: choices.plans.join('.'), from: String(choices.from), to: String(choices.to),
    // A part's choice only when it holds one other than its first (an empty text).
    ...Object.fromEntries(Object.entries(choices.parts).filter(([, text]) => text !== '')),
  }).toString();
}

// The choices of an address's text over the defaults, or { bad } with the part it cannot read.
// A choice it does not hold stays the default's.
function decode(context, text, defaults) {
  const choices = { ...defaults, plans: [...defaults.plans], parts: { ...defaults.parts } };
  const number = (value) => (value.length <= LONGEST && NUMBER.test(value) && Number.isFinite(Number(value)) ? Number(value) : null);
  const position = (value, count) => (/^\d{1,2}$/.test(value) && Number(value) < count ? Number(value) : null);
  const readers = {
    min: (value) => (choices.minutes = number(value)) !== null,
    far: (value) => (choices.far = position(value, context.tables.far.length)) !== null,
    zone: (value) => (choices.zone = position(value, context.tables.zone.length)) !== null,
    plans: (value) => {
      const codes = value.split('.').map(number);
      choices.plans = codes;
      return codes.length === context.tables.groups.length && context.tables.groups.every((group) =>
        group.choices.some((c) => c.code === codes[group.slot]));
    },
    from: (value) => (choices.from = number(value)) !== null,
    to: (value) => (choices.to = number(value)) !== null,
  };
  for (const part of context.parts) {
    readers[part.key] = (value) => value.length <= part.longest && (choices.parts[part.key] = value) !== undefined;
  }
  for (const [key, value] of new URLSearchParams(text)) {
    const longest = context.parts.find((part) => part.key === key)?.longest ?? LONGEST * 2;
    if (key in readers && (value.length > longest || !readers[key](value))) return { bad: key + '=' + value };
  }
  return { choices };
}

// The choices the page holds now; a box whose text is no number keeps the number before.
function currentChoices(context, before) {
  const read = (id, old) => context.engine.readNumber($(id).value) ?? old;
  return {
    minutes: read('minutes', before.minutes), far: Number($('far').value), zone: Number($('zone').value),
    plans: context.engine.record(), from: read('span-from', before.from), to: read('span-to', before.to),
    parts: Object.fromEntries(context.parts.map((part) => [part.key, part.text()])),
  };
}

// Sets the page's controls and the engine's plans to the choices; false when a number cannot be
// written in this browser's notation or the plans are no record the options dialog holds.
function applyChoices(context, plans, choices) {
  const texts = [choices.minutes, choices.from, choices.to].map((value) => boxText(context, value));
  if (texts.includes(null)) return false;
  BOXES.forEach((id, i) => ($(id).value = texts[i]));
  $('far').value = String(choices.far);
  $('zone').value = String(choices.zone);
  const held = plans.applyRecord(choices.plans);
  const parts = context.parts.every((part) => part.apply(choices.parts[part.key]));
  return parts && held.every((code, slot) => code === choices.plans[slot]);
}

// The choices the page opens with: the address's, else those kept in localStorage, else the
// defaults; an address it cannot read opens at the defaults, and a note says so.
function openChoices(context, plans, defaults, kept) {
  const fromAddress = location.hash.length > 1;
  const source = fromAddress ? location.hash.slice(1) : kept?.getItem(STORAGE_KEY) ?? '';
  const opened = decode(context, source, defaults);
  if (opened.choices && applyChoices(context, plans, opened.choices)) return opened.choices;
  applyChoices(context, plans, defaults);
  if (fromAddress) {
    const bad = opened.bad ?? location.hash;
    $('state-note').textContent = 'アドレスの' + quoted(bad) + 'はこのページの選択として読めないため、初期の設定で開きました。';
  }
  return defaults;
}

// Restores the choices, then keeps every later choice; true when it restored any other than
// the defaults (the figures shown are for the defaults then). redraw shows the figures and the
// chart after back or forward. parts: the choices of other parts of the page.
export function keepChoices(pageContext, plans, redraw, parts = []) {
  const context = { ...pageContext, parts };
  const kept = storage();
  const defaults = { ...currentChoices(context, {}), plans: context.engine.record() };
  let shown = openChoices(context, plans, defaults, kept);
  const restored = encode(shown) !== encode(defaults);
  let entry = encode(shown);
  let typing = false;
  history.replaceState(entry, '', '#' + entry);

  const save = (text) => {
    try {
      kept?.setItem(STORAGE_KEY, text);
    } catch {
      // full or refused: the address still holds the choices
    }
  };
  const record = (settled) => {
    const choices = currentChoices(context, shown);
    const text = encode(choices);
    if (settled) $('state-note').textContent = '';
    if (text !== entry) {
      if (typing) history.replaceState(text, '', '#' + text);
      else history.pushState(text, '', '#' + text);
      entry = text;
      shown = choices;
      save(text);
      // The keys that follow change this entry, until the box is left or the form sent.
      typing = !settled;
    } else if (settled) {
      typing = false;
    }
  };
  const ours = (target) => BOXES.includes(target.id) || target.id === 'far' || target.id === 'zone' || $('plans').contains(target) ||
    parts.some((part) => part.owns(target));
  document.addEventListener('input', (event) => {
    if (BOXES.includes(event.target.id) || parts.some((part) => part.owns(event.target))) record(false);
  });
  document.addEventListener('change', (event) => {
    if (ours(event.target)) record(true);
  });
  document.addEventListener('submit', () => record(true));
  // Back and forward, and an address changed by hand: its choices shown, no new entry.
  window.addEventListener('popstate', (event) => {
    const text = typeof event.state === 'string' ? event.state : location.hash.slice(1);
    const back = decode(context, text, defaults);
    if (!back.choices || !applyChoices(context, plans, back.choices)) return;
    shown = back.choices;
    entry = encode(shown);
    typing = false;
    save(entry);
    redraw();
  });
  return restored;
}
