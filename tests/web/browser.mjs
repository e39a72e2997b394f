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

// Opens the page from its file and waits until its first figures are shown. Every request the
// page makes is recorded in `requests`.
export async function openPage(context, site) {
  const page = await context.newPage();
  const requests = [];
  const errors = [];
  page.on('request', (request) => requests.push(request.url()));
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  await page.goto(pathToFileURL(join(site, 'index.html')).href);
  await page.waitForSelector('html[data-ready="true"]', { timeout: 20000 });
  return { page, requests, errors };
}
