// Debian's chromium driven by playwright-core, as the page's tests and benchmark use it: the
// browser found on PATH, a fresh profile, nothing fetched from the network.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

export function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', 'command -v ' + name], { encoding: 'utf8' }).trim();
    } catch {
      // not this name
    }
  }
  throw new Error('chromium is not on PATH (Debian: apt-get install chromium)');
}

// A browser with a fresh profile in locale (a BCP 47 tag), a window `width` pixels wide.
export async function openBrowser(locale = 'ja-JP', width = 1024) {
  const profile = mkdtempSync(join(tmpdir(), 'telvana-web-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    locale,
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
  const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css' };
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
  return { origin: 'http://127.0.0.1:' + server.address().port, stop: () => new Promise((resolve) => server.close(resolve)) };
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
