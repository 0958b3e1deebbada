// Two copies of the site on one host, one in a folder of the other's (/app/ and /app/v2/), each
// with its own worker: the outer copy's worker speaks only to the pages of its own folder, and a
// page takes a message only from its own worker. Run in each engine.
import assert from 'node:assert/strict';
import { rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { DESKTOP, SITE } from './browser.mjs';
import { builtPath } from './site_files.mjs';
import { inEachEngine, siteCopy, swappableServer } from './worker_host.mjs';

// The outer copy cannot store its build, as a server without one of its files hands it out.
const HOST = siteCopy('host/app', (copy) => rmSync(join(copy, builtPath(SITE, 'icons/icon-512.png'))));
siteCopy('host/app/v2');
// Another worker of the host, for /app/, which tells every page of the origin that it cannot be
// used offline.
writeFileSync(join(HOST, 'other-worker.js'), `self.addEventListener('install', (event) => event.waitUntil(
  self.clients.matchAll({ type: 'window', includeUncontrolled: true })
    .then((pages) => pages.forEach((page) => page.postMessage({ notStored: 'failed' })))));\n`);
const ROOT = join(HOST, '..');

// The line saying that a page cannot be used offline, once shown; in the sibling window when asked.
function offlineNote(inSibling) {
  const note = (inSibling ? window.sibling : window).document.getElementById('OfflineUnavailable');
  return note && !note.hidden ? note.textContent : null;
}
const NOT_STORED = '离线使用不可用：离线副本未能下载或保存。下次打开本页时会再试。';
// Longer than a message from a worker takes to reach a page that the worker told at once.
const HEARD_MS = 1000;
const pause = () => new Promise((wake) => setTimeout(wake, HEARD_MS));

// The inner copy's page with its worker active, noting every message that reaches it.
async function innerPage(browser, server) {
  const page = await browser.open(`${server.url}app/v2/`, DESKTOP);
  await page.waitForCore();
  await page.waitForWorker(120_000);
  await page.evaluate(() => {
    window.heard = [];
    navigator.serviceWorker.addEventListener('message', (event) => window.heard.push(event.source?.scriptURL ?? null));
  });
  return page;
}

inEachEngine([
  {
    name: 'the outer copy\'s failed install tells its own page, and not the inner copy\'s',
    async run(browser) {
      const server = await swappableServer(ROOT, browser);
      const page = await innerPage(browser, server);
      try {
        // The outer copy in a second window, opened on a click, as WebKit opens no window for a
        // script on its own.
        await page.evaluate((address) => {
          const opener = document.createElement('button');
          opener.id = 'OpenOuter';
          opener.style = 'position: fixed; inset: 0 auto auto 0; z-index: 1';
          opener.addEventListener('click', () => { window.sibling = open(address); });
          document.body.append(opener);
        }, `${server.url}app/`);
        await page.click('#OpenOuter');
        assert.equal(await page.waitFor(offlineNote, true), NOT_STORED);
        await pause();
        assert.deepEqual(await page.evaluate(() => window.heard), [], 'messages to the inner copy\'s page');
        assert.equal(await page.evaluate(offlineNote, false), null);
      } finally {
        await page.close();
        await server.close();
      }
    },
  },
  {
    name: 'a page does not take another worker\'s message for its own',
    async run(browser) {
      const server = await swappableServer(ROOT, browser);
      const page = await innerPage(browser, server);
      try {
        await page.evaluate(() => navigator.serviceWorker.register('../other-worker.js', { scope: '../' }));
        assert.match(await page.waitFor(() => window.heard[0]), /\/app\/other-worker\.js$/);
        await pause();
        assert.equal(await page.evaluate(offlineNote, false), null);
      } finally {
        await page.close();
        await server.close();
      }
    },
  },
]);
