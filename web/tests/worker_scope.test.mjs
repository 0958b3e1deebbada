// Two copies of the site in sibling folders of one host, each with its own worker and caches: what
// one copy's worker does reaches only its own folder's pages. Run in each engine, as engines.test.mjs.
import { after } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { DESKTOP, SITE } from './browser.mjs';
import { builtPath } from './site_files.mjs';
import { inEachEngine } from './worker_host.mjs';
import { startServer } from '../tools/serve.mjs';

// The host's folder: a copy that stores its build in first/, and in second/ one whose install
// fails, as a server without one of its files hands it out.
const host = mkdtempSync(join(tmpdir(), 'shop-web-scope-'));
after(() => rmSync(host, { recursive: true, force: true }));
cpSync(SITE, join(host, 'first'), { recursive: true });
cpSync(SITE, join(host, 'second'), { recursive: true });
rmSync(join(host, 'second', builtPath(SITE, 'icons/icon-512.png')));

// What the line saying that a page cannot be used offline says, once shown; in the sibling
// window when asked for.
function offlineNote(inSibling) {
  const note = (inSibling ? window.sibling : window).document.getElementById('OfflineUnavailable');
  return note && !note.hidden ? note.textContent : null;
}
// Longer than a message from the worker takes to reach a page that the worker told at once.
const HEARD_MS = 1000;

inEachEngine([{
  name: 'a failed install in a sibling folder does not tell this copy\'s page that it cannot be used offline',
  async run(browser) {
    const server = await startServer(host);
    const front = await browser.front?.(Number(new URL(server.url).port));
    const url = front?.url ?? server.url;
    const page = await browser.open(`${url}first/`, DESKTOP);
    try {
      await page.waitForCore();
      await page.waitForWorker(120_000); // it stores the whole build first: slow on a busy machine
      // The other copy in a second window of the same browser, whose worker then fails to install;
      // opened on a click, as WebKit opens no window for a script on its own.
      await page.evaluate((address) => {
        const opener = document.createElement('button');
        opener.id = 'OpenSibling';
        opener.style = 'position: fixed; inset: 0 auto auto 0; z-index: 1';
        opener.addEventListener('click', () => { window.sibling = open(address); });
        document.body.append(opener);
      }, `${url}second/`);
      await page.click('#OpenSibling');
      assert.equal(await page.waitFor(offlineNote, true),
        '离线使用不可用：离线副本未能下载或保存。下次打开本页时会再试。');
      await new Promise((wake) => setTimeout(wake, HEARD_MS));
      assert.equal(await page.evaluate(offlineNote, false), null);
    } finally {
      await page.close();
      await front?.close();
      await server.close();
    }
  },
}]);
