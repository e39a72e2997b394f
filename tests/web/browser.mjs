// The browsers the page's tests and benchmark run in, each from Debian's packages and a fresh
// profile, nothing fetched from the network:
//   chromium  Debian's chromium, driven by playwright-core;
//   firefox   Firefox ESR (firefox-esr), driven by puppeteer-core over WebDriver BiDi;
//   webkit    WebKitGTK's MiniBrowser, driven by WebKitWebDriver (webkit2gtk-driver) through the
//             small W3C WebDriver client below, in an Xvfb display of its own.
// The engine is TELVANA_WEB_ENGINE's (chromium when unset). For firefox and webkit, openBrowser
// gives a context whose pages offer the part of playwright's Page that the suites use, so that
// one suite runs in every engine.
import { chromium } from 'playwright-core';
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createServer as createNetServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

export const engineName = process.env.TELVANA_WEB_ENGINE || 'chromium';
if (!['chromium', 'firefox', 'webkit'].includes(engineName)) throw new Error('TELVANA_WEB_ENGINE: no engine ' + engineName);

function onPath(names, hint) {
  for (const name of names) {
    try {
      return execFileSync('sh', ['-c', 'command -v ' + name], { encoding: 'utf8' }).trim();
    } catch {
      // not this name
    }
  }
  throw new Error(names[0] + ' is not on PATH (Debian: apt-get install ' + hint + ')');
}

export function chromiumPath() {
  return onPath(['chromium', 'chromium-browser'], 'chromium');
}

// WebKitGTK's MiniBrowser is no command on PATH: it lies in the library's own folder.
function miniBrowserPath() {
  const arch = execFileSync('sh', ['-c', 'gcc -dumpmachine 2>/dev/null || dpkg-architecture -qDEB_HOST_MULTIARCH'], { encoding: 'utf8' }).trim();
  for (const lib of ['/usr/lib/' + arch, '/usr/lib']) {
    for (const api of ['webkit2gtk-4.1', 'webkit2gtk-4.0', 'webkitgtk-6.0']) {
      const path = join(lib, api, 'MiniBrowser');
      if (existsSync(path)) return path;
    }
  }
  throw new Error('WebKitGTK\'s MiniBrowser not found (Debian: apt-get install webkit2gtk-driver)');
}

// The POSIX locale name a BCP 47 tag stands for, as Firefox and WebKitGTK take it from LANG.
const posixLocale = (tag) => tag.replace('-', '_') + '.UTF-8';

// Whether the engine can show the page in locale (a BCP 47 tag) here. WebKitGTK takes its
// language and number forms from the C library, which knows only the locales generated on the
// machine (./test.sh generates them as root; an ordinary user's run cannot); the other engines
// carry their own.
export function engineReadsLocale(tag) {
  if (engineName !== 'webkit' || tag === 'en-US') return true;
  const wanted = posixLocale(tag).toLowerCase().replace('utf-8', 'utf8');
  try {
    return execFileSync('locale', ['-a'], { encoding: 'utf8' }).split('\n')
      .some((name) => name.toLowerCase().replace('utf-8', 'utf8') === wanted);
  } catch {
    return false;
  }
}

// A browser with a fresh profile in locale (a BCP 47 tag), a window `width` pixels wide, in the
// colour scheme a person has chosen for the desktop (colorScheme: 'light' or 'dark'; light when
// not given).
export async function openBrowser(locale = 'ja-JP', width = 1024, { colorScheme = 'light' } = {}) {
  if (engineName === 'firefox') return openFirefox(locale, width, colorScheme);
  if (engineName === 'webkit') return openWebKit(locale, width, colorScheme);
  const profile = mkdtempSync(join(tmpdir(), 'telvana-web-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    locale,
    colorScheme,
    viewport: { width, height: 800 },
    args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--lang=' + locale],
  });
  const close = async () => {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { context, close };
}

// Serves the site folder as a static host would, on a free port of 127.0.0.1; its address and a
// function that stops it.
export async function serveSite(site) {
  const { createServer } = await import('node:http');
  const { readFile } = await import('node:fs/promises');
  const types = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
    '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.csv': 'text/csv; charset=utf-8',
  };
  const server = createServer(async (request, response) => {
    const name = new URL(request.url, 'http://host').pathname.replace(/^\/$/, '/index.html');
    try {
      if (name.includes('..')) throw new Error('outside the site');
      const body = await readFile(join(site, name));
      response.writeHead(200, { 'Content-Type': types[name.slice(name.lastIndexOf('.'))] || 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    origin: 'http://127.0.0.1:' + server.address().port,
    stop: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}

// Opens the page from its file and waits until its first figures are shown. Every request the
// page makes is recorded in `requests`.
export async function openPage(context, site, address = pathToFileURL(join(site, 'index.html')).href) {
  const page = await context.newPage();
  const requests = [];
  const errors = [];
  page.on('request', (request) => requests.push(request.url()));
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  await page.goto(address);
  await page.waitForSelector('html[data-ready="true"]', { timeout: 20000 });
  return { page, requests, errors };
}

// --- Firefox and WebKit: playwright's Page as far as the suites use it ----------------------

// A function and its argument run in the page; the value comes back as JSON text, so that every
// double crosses the driver exactly.
const pageCall = (fn, arg) => `return (async () => JSON.stringify(await (${fn}).apply(null, ${JSON.stringify([arg])})) ?? 'null')();`;

// What the page-side helpers below do, written once for both drivers: the DOM effects that
// playwright's fill, check and selectOption have.
const dom = {
  fill: ([selector, text]) => {
    const box = document.querySelector(selector);
    box.focus();
    box.value = text;
    box.dispatchEvent(new Event('input', { bubbles: true }));
  },
  check: ([selector]) => {
    const box = document.querySelector(selector);
    if (!box.checked) box.click();
  },
  checkLabel: ([name]) => {
    const label = [...document.querySelectorAll('label')].find((l) => l.textContent === name);
    if (!label) throw new Error('no label ' + name);
    const box = label.control;
    if (!box.checked) box.click();
  },
  showLabel: ([name]) => {
    const label = [...document.querySelectorAll('label')].find((l) => l.textContent === name);
    if (!label) throw new Error('no label ' + name);
    label.control.scrollIntoView({ block: 'center' });
  },
  // In the middle of the window, clear of anything fixed at its edges, before a click.
  centre: ([selector]) => document.querySelector(selector).scrollIntoView({ block: 'center' }),
  select: ([selector, value]) => {
    const box = document.querySelector(selector);
    box.value = value;
    box.dispatchEvent(new Event('input', { bubbles: true }));
    box.dispatchEvent(new Event('change', { bubbles: true }));
  },
  property: ([selector, name]) => {
    const node = document.querySelector(selector);
    if (!node) throw new Error('no element ' + selector);
    return node[name];
  },
  attribute: ([selector, name]) => document.querySelector(selector).getAttribute(name),
  focus: ([selector]) => document.querySelector(selector).focus(),
  script: ([content]) => {
    const script = document.createElement('script');
    script.textContent = content;
    document.head.append(script);
  },
};

class EmulatedPage {
  constructor() {
    this.listeners = { request: [], pageerror: [], console: [] };
    this.keyboard = { press: (key) => this.pressKey(key), type: (text) => this.typeText(text) };
  }

  on(event, listener) {
    (this.listeners[event] ||= []).push(listener);
  }

  async run(fn, arg) {
    return JSON.parse(await this.callJson(pageCall(fn.toString(), arg)));
  }

  evaluate(fn, arg) {
    return this.run(fn, arg);
  }

  $$eval(selector, fn) {
    return this.run(`([selector]) => (${fn})([...document.querySelectorAll(selector)])`, [selector]);
  }

  // An element as far as the suites use one: there or not (null).
  async $(selector) {
    return (await this.run('(s) => document.querySelector(s) !== null', selector)) ? { selector } : null;
  }

  $eval(selector, fn) {
    return this.run(`([selector]) => (${fn})(document.querySelector(selector))`, [selector]);
  }

  async waitForFunction(fn, arg, { timeout = 20000 } = {}) {
    const until = Date.now() + timeout;
    for (;;) {
      if (await this.run(`async (arg) => Boolean(await (${fn})(arg))`, arg)) return;
      if (Date.now() > until) throw new Error('timed out waiting for ' + String(fn).slice(0, 80));
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  waitForSelector(selector, options) {
    return this.waitForFunction('(s) => document.querySelector(s) !== null', selector, options);
  }

  fill(selector, text) { return this.run(dom.fill.toString(), [selector, text]); }
  check(selector) { return this.run(dom.check.toString(), [selector]); }
  selectOption(selector, value) { return this.run(dom.select.toString(), [selector, value]); }
  textContent(selector) { return this.run(dom.property.toString(), [selector, 'textContent']); }
  inputValue(selector) { return this.run(dom.property.toString(), [selector, 'value']); }
  isChecked(selector) { return this.run(dom.property.toString(), [selector, 'checked']); }
  getAttribute(selector, name) { return this.run(dom.attribute.toString(), [selector, name]); }
  focus(selector) { return this.run(dom.focus.toString(), [selector]); }
  addScriptTag({ content }) { return this.run(dom.script.toString(), [content]); }
  url() { return this.run('() => location.href'); }
  waitForTimeout(ms) { return new Promise((resolve) => setTimeout(resolve, ms)); }

  getByLabel(name) {
    return {
      check: () => this.run(dom.checkLabel.toString(), [name]),
      scrollIntoViewIfNeeded: () => this.run(dom.showLabel.toString(), [name]),
    };
  }

  async press(selector, key) {
    await this.focus(selector);
    await this.pressKey(key);
  }
}

// Firefox ESR through puppeteer-core: its own Page does the keys, clicks, files and pictures.
class FirefoxPage extends EmulatedPage {
  constructor(page) {
    super();
    this.page = page;
    // data: addresses are no request to anywhere; playwright does not report them either.
    page.on('request', (request) => {
      if (!request.url().startsWith('data:')) this.listeners.request.forEach((l) => l({ url: () => request.url() }));
    });
    page.on('pageerror', (error) => this.listeners.pageerror.forEach((l) => l(error)));
    page.on('console', (message) => this.listeners.console.forEach((l) => l({ type: () => message.type(), text: () => message.text() })));
  }

  callJson(body) { return this.page.evaluate(new Function(body)); }
  goto(url) { return this.page.goto(url); }
  reload() { return this.page.reload(); }
  goBack() { return this.page.goBack(); }
  click(selector) { return this.page.click(selector); }
  type(selector, text) { return this.page.type(selector, text); }
  pressKey(key) { return this.page.keyboard.press(key); }
  typeText(text) { return this.page.keyboard.type(text); }
  screenshot({ path }) { return this.page.screenshot({ path }); }
  setViewportSize({ width, height }) { return this.page.setViewport({ width, height }); }
  async setInputFiles(selector, path) {
    await (await this.page.$(selector)).uploadFile(path);
  }
  close() { return this.page.close(); }
}

async function openFirefox(locale, width, colorScheme) {
  const { default: puppeteer } = await import('puppeteer-core');
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: onPath(['firefox-esr', 'firefox'], 'firefox-esr'),
    headless: true,
    defaultViewport: { width, height: 800 },
    // Intl takes the locale of the environment, as it does for a person whose desktop is in it.
    env: { ...process.env, LANG: posixLocale(locale), LC_ALL: posixLocale(locale), LANGUAGE: '' },
    extraPrefsFirefox: {
      'intl.regional_prefs.use_os_locales': true,
      'intl.accept_languages': locale,
      'browser.shell.checkDefaultBrowser': false,
      'network.proxy.type': 0,
      // The scheme pages see: 0 dark, 1 light.
      'layout.css.prefers-color-scheme.content-override': colorScheme === 'dark' ? 0 : 1,
    },
  });
  const context = {
    newPage: async () => new FirefoxPage(await browser.newPage()),
  };
  return { context, close: () => browser.close() };
}

// WebKitGTK through WebKitWebDriver: the W3C WebDriver protocol over fetch. It has no events:
// the requests are the page's own resource timing entries and the errors those the page reports
// after it is loaded, both read after every step.
const KEYS = { Enter: '\uE007', Tab: '\uE004', ArrowDown: '\uE015', ArrowUp: '\uE013', ArrowLeft: '\uE012', ArrowRight: '\uE014', Escape: '\uE00C', Backspace: '\uE003', Space: ' ' };
const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';

class WebKitPage extends EmulatedPage {
  constructor(session) {
    super();
    this.session = session;
    this.seen = new Set();
  }

  // Through execute/async with the callback, which WebKitWebDriver answers more surely than a
  // promise returned to execute/sync ("Could not parse script result" now and then).
  async callJson(body) {
    const script = `const done = arguments[arguments.length - 1];
      (async () => { ${body} })().then((json) => done({ json }), (error) => done({ error: String(error && error.stack || error) }));`;
    const answer = await this.session.call('POST', '/execute/async', { script, args: [] });
    await this.report();
    if (answer.error !== undefined) throw new Error('javascript error: ' + answer.error);
    return answer.json;
  }

  // The page's requests and errors since the last step, to the listeners.
  async report() {
    const { urls, errors } = await this.session.call('POST', '/execute/sync', {
      script: `window.__telvanaErrors ||= (addEventListener('error', (e) => __telvanaErrors.push(e.message)), []);
        return { urls: [location.href, ...performance.getEntriesByType('resource').map((e) => e.name)],
                 errors: __telvanaErrors.splice(0) };`, args: [] });
    for (const url of urls) {
      if (this.seen.has(url)) continue;
      this.seen.add(url);
      this.listeners.request.forEach((l) => l({ url: () => url }));
    }
    for (const message of errors) this.listeners.pageerror.forEach((l) => l({ message }));
  }

  async element(selector) {
    const found = await this.session.call('POST', '/element', { using: 'css selector', value: selector });
    return found[ELEMENT];
  }

  async goto(url) {
    await this.session.call('POST', '/url', { url });
    this.seen.clear();
  }
  reload() { return this.session.call('POST', '/refresh', {}); }
  goBack() { return this.session.call('POST', '/back', {}); }
  async click(selector) {
    await this.run(dom.centre.toString(), [selector]);
    await this.session.call('POST', '/element/' + await this.element(selector) + '/click', {});
  }
  async type(selector, text) {
    await this.session.call('POST', '/element/' + await this.element(selector) + '/value', { text });
  }
  async pressKey(key) {
    const value = KEYS[key] ?? key;
    await this.session.call('POST', '/actions', { actions: [{ type: 'key', id: 'keys', actions: [{ type: 'keyDown', value }, { type: 'keyUp', value }] }] });
  }
  async typeText(text) {
    const actions = [...text].flatMap((value) => [{ type: 'keyDown', value }, { type: 'keyUp', value }]);
    await this.session.call('POST', '/actions', { actions: [{ type: 'key', id: 'keys', actions }] });
  }
  async screenshot({ path }) {
    writeFileSync(path, Buffer.from(await this.session.call('GET', '/screenshot'), 'base64'));
  }
  async setViewportSize({ width, height }) {
    await this.session.setViewport(width, height);
  }
  async setInputFiles(selector, path) {
    await this.session.call('POST', '/element/' + await this.element(selector) + '/value', { text: path });
  }
  close() {}
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createNetServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// An X display of its own for MiniBrowser: Xvfb tells the number it took on a pipe.
function startXvfb() {
  return new Promise((resolve, reject) => {
    const xvfb = spawn(onPath(['Xvfb'], 'xvfb'), ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
      { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    xvfb.on('error', reject);
    let text = '';
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve({ display: ':' + text.trim(), stop: () => xvfb.kill() });
    });
  });
}

async function openWebKit(locale, width, colorScheme) {
  const x = await startXvfb();
  const port = await freePort();
  const env = { ...process.env, DISPLAY: x.display, LANG: posixLocale(locale), LC_ALL: posixLocale(locale), LANGUAGE: '' };
  delete env.WAYLAND_DISPLAY;
  // WebKitGTK gives pages the scheme of the GTK theme.
  env.GTK_THEME = colorScheme === 'dark' ? 'Adwaita:dark' : 'Adwaita';
  const driver = spawn(onPath(['WebKitWebDriver'], 'webkit2gtk-driver'), ['--port=' + port, '--host=127.0.0.1'], { env, stdio: 'ignore' });
  const base = 'http://127.0.0.1:' + port;
  const request = async (method, path, body) => {
    const response = await fetch(base + path, {
      method, headers: { 'Content-Type': 'application/json' }, body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${method} ${path}: ${answer.value?.error}: ${answer.value?.message}`);
    return answer.value;
  };
  let created;
  for (let tries = 0; ; tries++) {
    try {
      created = await request('POST', '/session', { capabilities: { alwaysMatch: {
        timeouts: { script: 600000, pageLoad: 60000, implicit: 0 },
        'webkitgtk:browserOptions': { binary: miniBrowserPath(), args: ['--automation'] } } } });
      break;
    } catch (error) {
      if (tries > 50) throw error;
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
  const id = created.sessionId;
  const session = {
    call: (method, path, body) => request(method, '/session/' + id + path, body),
    // The window's size is set so that the page's viewport is as wide as asked, where the
    // window allows it (MiniBrowser's toolbar keeps the window some 450 px wide at least).
    async setViewport(w, h) {
      // The page's size once the window has taken its new one: the same two reads in a row.
      const settled = async () => {
        let last = null;
        for (let tries = 0; tries < 40; tries++) {
          const now = await this.call('POST', '/execute/sync', { script: 'return [innerWidth, innerHeight]', args: [] });
          if (last && now[0] === last[0] && now[1] === last[1]) return now;
          last = now;
          await new Promise((resolve) => setTimeout(resolve, 50));
        }
        return last;
      };
      await this.call('POST', '/window/rect', { width: w, height: h });
      const [inner, innerH] = await settled();
      if (inner < w || innerH !== h) {
        await this.call('POST', '/window/rect', { width: w + Math.max(0, w - inner), height: h + (h - innerH) });
      }
      const [now] = await settled();
      if (now > w) console.log(`webkit: MiniBrowser's window is no narrower than ${now} px; the page is tested ${now} px wide, not ${w}`);
    },
  };
  await session.call('POST', '/url', { url: 'about:blank' });
  await session.setViewport(width, 800);
  const context = { newPage: async () => new WebKitPage(session) };
  const close = async () => {
    await request('DELETE', '/session/' + id).catch(() => {});
    driver.kill();
    x.stop();
  };
  return { context, close };
}
