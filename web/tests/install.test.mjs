// The page as an installable app, as Chromium sees it. Working offline and updating are cases of
// engines.test.mjs, which run in every engine.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { CHROMIUM, CHROMIUM_FLAGS, SITE } from './browser.mjs';
import { builtPath } from './site_files.mjs';
import { startServer } from '../tools/serve.mjs';

const folder = mkdtempSync(join(tmpdir(), 'shop-web-'));
const profile = join(folder, 'profile');

// The process ids of the browsers (not their helpers, which end after them) using this file's profile.
function browsersLeft() {
  return readdirSync('/proc').filter((pid) => /^\d+$/.test(pid)).filter((pid) => {
    try {
      const args = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0');
      return args.includes(`--user-data-dir=${profile}`) && !args.some((arg) => arg.startsWith('--type='));
    } catch {
      return false; // not a process, or one that has just ended
    }
  });
}
after(() => {
  const left = browsersLeft();
  // Ended here, so that a browser left running does not outlive the run; its folder is left then.
  for (const pid of left) process.kill(Number(pid), 'SIGKILL');
  if (left.length === 0) rmSync(folder, { recursive: true, force: true });
  assert.deepEqual(left, [], 'Chromium left running');
});

test('the browser can install the page as an app, with its Chinese name and icons', async () => {
  // Not in the private profile of a new Playwright context, where no browser installs an app.
  const server = await startServer(SITE);
  try {
    const context = await chromium.launchPersistentContext(profile, {
      executablePath: CHROMIUM, headless: true, args: CHROMIUM_FLAGS,
    });
    // A failed check must not leave the browser running, nor this file waiting on it.
    try {
      const page = await context.newPage();
      await page.goto(server.url);
      // Its worker active, the build stored for use without a network.
      assert.equal(await page.evaluate(() => Promise.race([
        navigator.serviceWorker.ready.then(async () => (await caches.keys()).length),
        new Promise((wake) => setTimeout(wake, 30_000, 'no active worker after 30 s')),
      ])), 1);
      const session = await context.newCDPSession(page);
      const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
      const { url, data } = await session.send('Page.getAppManifest');
      const manifest = JSON.parse(data);
      assert.equal(url, `${server.url}${builtPath(SITE, 'manifest.webmanifest')}`);
      assert.deepEqual([manifest.name, manifest.short_name, manifest.lang, manifest.display], ['商品价格计算器', '价格计算器', 'zh-CN', 'standalone']);
      assert.deepEqual(manifest.icons.map((icon) => icon.sizes), ['192x192', '512x512']);
    } finally {
      await context.close();
    }
  } finally {
    await server.close();
  }
});
