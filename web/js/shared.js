// Helpers every part of the page uses: elements by id, quoting, SVG nodes, the locale's symbols.
import { SVG_NAMESPACE } from './data.js';

export const $ = (id) => document.getElementById(id);

// A text as a message quotes it: control characters escaped, long texts cut.
export function quoted(text) {
  // eslint-disable-next-line no-control-regex -- the control characters are what it escapes
  let shown = text.replace(/[\u0000-\u001f\u007f]/g, (c) => '\\x' + c.charCodeAt(0).toString(16).padStart(2, '0'));
  if (shown.length > 40) shown = shown.slice(0, 40) + '…';
  return '「' + shown + '」';
}

// An SVG element with its attributes, appended to parent when one is given.
export function svg(name, attributes, parent) {
  const node = document.createElementNS(SVG_NAMESPACE, name);
  for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, String(value));
  if (parent) parent.append(node);
  return node;
}

const part = (parts, type) => (parts.find((p) => p.type === type) || { value: '' }).value;

// How the locale groups digits: the sizes of the least and the higher groups, and how many
// digits above the least group make it group at all.
function grouping(plain, group) {
  let least = 3, higher = 3, minimum = 1;
  if (!group) return { least, higher, minimum };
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
  return { least, higher, minimum };
}

// The browser locale's number symbols, as the number rules take them.
export function localeSymbols() {
  const plain = new Intl.NumberFormat(undefined, { maximumFractionDigits: 20 });
  const parts = plain.formatToParts(-12345.5);
  const group = part(parts, 'group');
  const plus = part(new Intl.NumberFormat(undefined, { signDisplay: 'always' }).formatToParts(1), 'plusSign');
  const exponent = part(new Intl.NumberFormat(undefined, { notation: 'scientific' }).formatToParts(12345), 'exponentSeparator');
  return {
    decimal: part(parts, 'decimal') || '.', group, minus: part(parts, 'minusSign') || '-',
    plus: plus || '+', exponent: exponent || 'E', zero: plain.format(0).charCodeAt(0),
    ...grouping(plain, group),
  };
}

// What every part of the page shares: the engine (given the locale's symbols), its tables, the
// carriers' names, the symbols.
export function pageContext(engine, symbols) {
  const s = symbols;
  engine.setSymbols(s.decimal, s.group, s.minus, s.plus, s.exponent, s.zero, s.least, s.higher, s.minimum);
  const tables = engine.tables();
  const names = tables.carriers.map((n) => n.trim());
  // Every carrier and plan name, longest first, as one pattern: names kept whole on a line.
  const every = [...names, ...tables.groups.flatMap((g) => g.choices.map((c) => c.name))]
    .sort((a, b) => b.length - a.length).map((n) => n.replace(/[.*+?^${}()|[\]\\]/g, '\\$&'));
  return {
    engine, tables, names, symbols, namePattern: new RegExp('(' + every.join('|') + ')'),
    // The carriers of a set of bits 1 << comp, in carrier order.
    carriersText: (bits) => names.filter((_, comp) => bits & (1 << comp)).join(' / '),
    // A number as the page asks for one, in the browser's notation.
    example: engine.writeNumber(1.5),
  };
}

// The chosen bands and plans as the page names what a result is for: "170km～、深夜、割引プラン
// テレチョイス10・テレワイズ10、だんぜん昼割" (or "割引プランなし").
export function choicesText(context, far, zone, record) {
  const plans = context.tables.groups.map((group) => group.choices.find((c) => c.code === record[group.slot]))
    .filter((choice) => choice && choice.code !== 0).map((choice) => choice.name);
  return context.tables.far[far] + '、' + context.tables.zone[zone] + '、' +
    (plans.length ? '割引プラン ' + plans.join('、') : '割引プランなし');
}

// text as nodes, each carrier or plan name in it a span of its own that never breaks across
// lines (class name), the text itself unchanged.
export function withWholeNames(context, text) {
  const fragment = document.createDocumentFragment();
  text.split(context.namePattern).forEach((piece, i) => {
    if (i % 2 === 0) {
      if (piece) fragment.append(piece);
      return;
    }
    const name = document.createElement('span');
    name.className = 'name';
    name.textContent = piece;
    fragment.append(name);
  });
  return fragment;
}
