// The installed page without a network, and a new build replacing the old one whole.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { CHROMIUM, CHROMIUM_FLAGS, SITE, launchBrowser, openPage } from './browser.mjs';
import { startServer } from '../tools/serve.mjs';

let browser;
let folder;
before(async () => {
  browser = await launchBrowser();
  folder = mkdtempSync(join(tmpdir(), 'shop-web-'));
});
after(async () => {
  await browser.close();
  rmSync(folder, { recursive: true, force: true });
});

// The names of the page's caches once `done(names, controlled)` holds.
async function cachesWhen(page, done) {
  for (;;) {
    const { names, controlled } = await page.evaluate(async () => ({
      names: await caches.keys(),
      controlled: navigator.serviceWorker.controller?.state === 'activated',
    }));
    if (done(names, controlled)) return names;
    await page.waitForTimeout(100);
  }
}
// Waits until the service worker has taken over the page and stored the build; its cache's name.
const installed = async (page) => (await cachesWhen(page, (names, controlled) => controlled && names.length === 1))[0];

const version = (site) => /"version":"(\w+)"/.exec(readFileSync(join(site, 'sw.js'), 'utf8'))[1];

test('the browser can install the page as an app, with its Chinese name and icons', async () => {
  // Not in the private profile of a new Playwright context, where no browser installs an app.
  const server = await startServer(SITE);
  const context = await chromium.launchPersistentContext(join(folder, 'profile'), {
    executablePath: CHROMIUM, headless: true, args: CHROMIUM_FLAGS,
  });
  const page = await context.newPage();
  await page.goto(server.url);
  await installed(page);
  const session = await context.newCDPSession(page);
  const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const { url, data } = await session.send('Page.getAppManifest');
  const manifest = JSON.parse(data);
  assert.equal(url, `${server.url}manifest.webmanifest`);
  assert.deepEqual([manifest.name, manifest.short_name, manifest.lang, manifest.display], ['商品价格计算器', '价格计算器', 'zh-CN', 'standalone']);
  assert.deepEqual(manifest.icons.map((icon) => icon.sizes), ['192x192', '512x512']);
  await context.close();
  await server.close();
});

test('with the network gone the page opens from the cache and computes', async () => {
  const server = await startServer(SITE);
  const { context, page } = await openPage(browser, server.url);
  const cache = await installed(page);
  assert.equal(cache, `shop-price-calculator-${version(SITE)}`);
  await server.close();

  const response = await page.reload();
  assert.equal(response.fromServiceWorker(), true);
  await page.waitForSelector('html[data-core="ready"]');
  await page.click('#Tab3');
  await page.fill('#Text11', '');
  await page.click('#Text11');
  await page.keyboard.type('35');
  assert.equal(await page.inputValue('#Text12'), '25');
  const other = await context.newPage();
  await other.goto(`${server.url}?from=home-screen`);
  await other.waitForSelector('html[data-core="ready"]');
  await context.close();
});

test('a new build replaces the old one whole on the next visit', async () => {
  // The second build differs in its style sheet only, and so in its version.
  const first = join(folder, 'first');
  const second = join(folder, 'second');
  cpSync(SITE, first, { recursive: true });
  cpSync(SITE, second, { recursive: true });
  writeFileSync(join(second, 'app.css'), `${readFileSync(join(second, 'app.css'), 'utf8')}\n:root { --build: "second"; }\n`);
  const worker = readFileSync(join(second, 'sw.js'), 'utf8');
  writeFileSync(join(second, 'sw.js'), worker.replace(version(first), `${version(first)}2`));
  const build = (page) => page.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue('--build'));

  let server = await startServer(first);
  const port = new URL(server.url).port;
  const { context, page } = await openPage(browser, server.url);
  assert.equal(await installed(page), `shop-price-calculator-${version(first)}`);
  await server.close();

  server = await startServer(second, Number(port));
  await page.reload();
  assert.equal(await build(page), '', 'this visit is still wholly the first build');
  await cachesWhen(page, (names) => names.join() === `shop-price-calculator-${version(first)}2`);
  await page.reload();
  await page.waitForSelector('html[data-core="ready"]');
  assert.equal(await build(page), '"second"');
  const cached = await page.evaluate(async () => {
    const cache = await caches.open((await caches.keys())[0]);
    return (await cache.keys()).map((request) => new URL(request.url).pathname);
  });
  assert.deepEqual(cached.sort(), ['/', '/app.css', '/app.js', '/core.js', '/icons/icon-192.png', '/icons/icon-32.png',
    '/icons/icon-512.png', '/manifest.webmanifest', '/shop_core.mjs', '/shop_core.wasm']);
  await context.close();
  await server.close();
});
