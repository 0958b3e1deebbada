// What the worker's tests share: copies of the built site as other builds or hosts hand them out,
// a server whose folder can be swapped on one address, and each case run in every chosen engine.
import { after, before, describe, test } from 'node:test';
import { createHash } from 'node:crypto';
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

// The worker of the copy told the digest of its file at `path` anew, as the build would write it.
export function knownToWorker(copy, path) {
  const digest = createHash('sha256').update(readFileSync(join(copy, path))).digest('base64');
  const worker = join(copy, 'sw.js');
  const entry = new RegExp(`"\\./${path.replace(/[.]/g, '\\.')}":"[^"]*"`);
  writeFileSync(worker, readFileSync(worker, 'utf8').replace(entry, () => `"./${path}":"${digest}"`));
}

// The path in the site of a file of the build, by its name without a digest (`app.js`,
// `pictures/image1.jpg`): the worker's list holds both.
export function builtPath(site, path) {
  const { files } = JSON.parse(readFileSync(join(site, 'sw.js'), 'utf8').match(/^const BUILD = (.*);$/m)[1]);
  const [, stem, extension] = path.match(/^(.*?)(\.[^./]+)$/);
  const found = Object.keys(files).map((name) => name.slice(2))
    .find((name) => name === path || new RegExp(`^${stem.replace(/\./g, '\\.')}\\.[0-9a-f]{8}${extension.replace('.', '\\.')}$`).test(name));
  if (!found) throw new Error(`no ${path} in the build in ${site}`);
  return found;
}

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
