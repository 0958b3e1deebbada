// A rollback, or a host whose servers hand out two builds in turn: build A is active, build B has
// installed and waits, then the browser installs A again while a file arrives as B's. That install
// fails, and must leave both builds' caches as they were: A's pages still open offline. Run in
// each engine.
import assert from 'node:assert/strict';
import { cpSync } from 'node:fs';
import { join } from 'node:path';
import { DESKTOP, SITE } from './browser.mjs';
import { builtPath, knownToWorker } from './site_files.mjs';
import { inEachEngine, renamedBuild, siteCopy, swappableServer } from './worker_host.mjs';

const PICTURE = builtPath(SITE, 'pictures/image1.jpg');
// B: the first picture is the second one's, and B's worker knows it.
const B = siteCopy('b', (copy) => {
  cpSync(join(copy, builtPath(SITE, 'pictures/image2.jpg')), join(copy, PICTURE));
  knownToWorker(copy, PICTURE);
  renamedBuild(copy);
});
// A again, with B's first picture under A's name.
const A_WITH_B_FILE = siteCopy('a-with-b-file', (copy) => cpSync(join(B, PICTURE), join(copy, PICTURE)));

const update = (page) => page.evaluate(async () => {
  await (await navigator.serviceWorker.getRegistration()).update().catch(() => {});
});

inEachEngine([{
  name: 'a failed install of the active build again keeps that build\'s cache, and its page opens offline',
  async run(browser) {
    const server = await swappableServer(SITE, browser);
    const page = await browser.open(server.url, DESKTOP);
    try {
      await page.waitForCore();
      await page.waitForWorker(120_000);
      const [a] = await page.waitFor(async () => (await caches.keys()).length > 0 && caches.keys());
      await page.reload(); // now from A's cache, which holds B up while it is open
      await page.waitForCore();
      await server.serve(B);
      await update(page);
      await page.waitFor(async () => Boolean((await (await navigator.serviceWorker.getRegistration()).waiting)), undefined, 120_000);
      const stored = await page.evaluate(() => caches.keys());
      assert.equal(stored.length, 2, `A's and B's caches: ${stored}`);
      await server.serve(A_WITH_B_FILE);
      await update(page);
      // Until the install of A again has ended (it fails on the picture).
      await page.waitFor(async () => !(await navigator.serviceWorker.getRegistration()).installing, undefined, 120_000);
      assert.deepEqual((await page.evaluate(() => caches.keys())).sort(), [...stored].sort(), 'the caches after the failed install');
      assert.ok(stored.includes(a));
      await server.close();
      await page.reload();
      assert.equal(await page.waitForCore(), 'ready', 'the page without a network');
    } finally {
      await page.close();
      await server.close();
    }
  },
}]);
