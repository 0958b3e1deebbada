// What the worker's tests share: copies of the built site as other builds or hosts hand them out,
// a server whose folder can be swapped on one address, and each case run in every chosen engine.
import { after, before, describe, test } from 'node:test';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { SITE } from './browser.mjs';
import { ENGINES } from './engines.mjs';
import { startServer } from '../tools/serve.mjs';

const folder = mkdtempSync(join(tmpdir(), 'shop-web-worker-'));
after(() => rmSync(folder, { recursive: true, force: true }));

// A copy of the site in `name` (a folder path), changed by `change(copy)`.
export function siteCopy(name, change = () => {}, site = SITE) {
  const copy = join(folder, name);
  cpSync(site, copy, { recursive: true });
  change(copy);
  return copy;
}

// The same files under another build's name: its worker differs, and stores them in a cache of its own.
export const renamedBuild = (copy) => {
  const worker = join(copy, 'sw.js');
  writeFileSync(worker, readFileSync(worker, 'utf8').replace(/"version":"(\w+)"/, '"version":"$1b"'));
};

// A server for `site` whose folder can be swapped for another on the same address, behind the
// browser's front where it has one; `headers` go with every answer.
export async function swappableServer(site, browser, headers = {}) {
  let server = await startServer(site, 0, {}, undefined, headers);
  const port = Number(new URL(server.url).port);
  const front = await browser?.front?.(port);
  return {
    url: front?.url ?? server.url,
    served: () => server.served(),
    async serve(other) {
      await server.close();
      server = await startServer(other, port, {}, undefined, headers);
    },
    async close() {
      await front?.close();
      await server.close();
    },
  };
}

// Runs each case, `run(browser)`, in each engine of SHOP_WEB_ENGINES (a comma-separated list of
// names), all where it is not set.
export function inEachEngine(cases) {
  const chosen = process.env.SHOP_WEB_ENGINES?.split(',') ?? Object.keys(ENGINES);
  for (const engine of Object.values(ENGINES).filter(({ name }) => chosen.includes(name))) {
    describe(engine.name, { timeout: 300_000 }, () => {
      let browser;
      before(async () => { browser = await engine.launch(); });
      after(async () => {
        console.log(`# ${engine.name} ${browser.version}`);
        await browser.close();
      });
      for (const { name, run } of cases) test(name, () => run(browser));
    });
  }
}
