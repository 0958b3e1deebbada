// What the browser tests, the audit and the benchmarks share: the system's Chromium, started
// headless by Playwright (no browser of Playwright's own), and the built site served locally.
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../tools/serve.mjs';

export const REPO = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const SITE = process.env.SHOP_WEB_SITE ?? join(REPO, 'build-web', 'site');
export const CHROMIUM = process.env.CHROME_PATH ?? '/usr/bin/chromium';
export const CHROMIUM_FLAGS = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
  '--disable-quic',
];

export const DESKTOP = { width: 800, height: 600 };
export const PHONE = { width: 360, height: 640 };

export function launchBrowser(flags = []) {
  return chromium.launch({ executablePath: CHROMIUM, headless: true, args: [...CHROMIUM_FLAGS, ...flags] });
}

export function serveSite(site = SITE) {
  return startServer(site);
}

// The served site and the browser for a test file: started before its tests, stopped after.
// Their fields are set once the tests run.
export function siteInBrowser() {
  const shared = {};
  before(async () => {
    shared.server = await serveSite();
    shared.browser = await launchBrowser();
  });
  after(async () => {
    await shared.browser.close();
    await shared.server.close();
  });
  return shared;
}

// A fresh page at `url`, in a context of its own (its own cache and service workers), with the
// calculation core loaded. `watch(context, page)` runs before the page's first byte is asked for.
export async function openPage(browser, url, viewport = DESKTOP, options = {}, watch = async () => {}) {
  const context = await browser.newContext({ viewport, locale: 'zh-CN', ...options });
  const page = await context.newPage();
  await watch(context, page);
  await page.goto(url);
  await page.waitForSelector('html[data-core="ready"]');
  return { context, page };
}
