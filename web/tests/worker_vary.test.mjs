// A host that sends `Vary: Accept` with every file: the worker stored each file from a request of
// its own, whose Accept is not the page's, and must still answer the page's requests from its
// cache once the network is gone. Run in each engine.
import assert from 'node:assert/strict';
import { DESKTOP, SITE } from './browser.mjs';
import { builtPath } from './site_files.mjs';
import { inEachEngine, swappableServer } from './worker_host.mjs';

const MANIFEST = builtPath(SITE, 'manifest.webmanifest');

inEachEngine([{
  name: 'from a host that sends Vary: Accept, the page opens offline and computes',
  async run(browser) {
    const server = await swappableServer(SITE, browser, { Vary: 'Accept' });
    const page = await browser.open(server.url, DESKTOP);
    try {
      await page.waitForCore();
      await page.waitForWorker(120_000);
      await server.close();
      await page.reload();
      assert.equal(await page.waitForCore(), 'ready', 'the page without a network');
      await page.evaluate(() => {
        const field = document.getElementById('Text2');
        field.value = '8';
        field.dispatchEvent(new Event('input'));
      });
      assert.equal(await page.evaluate(() => document.getElementById('Text3').value), '8');
      // A request that says what it accepts, as not every engine's own requests do to the worker.
      assert.equal(await page.evaluate((path) => fetch(path, { headers: { Accept: 'application/manifest+json' } })
        .then((response) => response.json()).then(({ short_name: name }) => name, String), MANIFEST), '价格计算器');
    } finally {
      await page.close();
      await server.close();
    }
  },
}]);
