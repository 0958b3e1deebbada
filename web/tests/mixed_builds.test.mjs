// A first visit during a deploy: the server has the page of one build and, from the next request
// on, the files of another. The page computes with files of its own build only, or says that it
// cannot compute; it never runs one build's script with another's page. In Chromium.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { request as forward, createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchBrowser, REPO, SITE } from './browser.mjs';
import { startServer } from '../tools/serve.mjs';

// The other build: the site built again from sources whose app.js marks its page.
const folder = mkdtempSync(join(tmpdir(), 'shop-web-mixed-'));
after(() => rmSync(folder, { recursive: true, force: true }));
for (const part of ['web', 'ui/support_window/pictures']) {
  cpSync(join(REPO, part), join(folder, part), { recursive: true, filter: (path) => !path.includes('node_modules') });
}
const appJs = join(folder, 'web/app.js');
writeFileSync(appJs, `${readFileSync(appJs, 'utf8')}document.documentElement.dataset.build = 'other';\n`);
const OTHER = join(folder, 'site');
execFileSync(process.execPath, [join(folder, 'web/tools/build_site.mjs'), process.env.SHOP_MODULE_DIR, OTHER]);

// Hands the first request to `first`'s server and every later one to `then`'s, noting which
// server answered each path and how.
async function deploying(first, then) {
  const servers = [await startServer(first), await startServer(then)];
  const answered = [];
  const front = createServer((request, response) => {
    const server = servers[answered.length === 0 ? 0 : 1];
    const onward = forward(new URL(request.url, server.url), { method: request.method, headers: request.headers }, (answer) => {
      answered.push({ path: request.url, site: answered.length === 0 ? first : then, status: answer.statusCode });
      response.writeHead(answer.statusCode, answer.headers);
      answer.pipe(response);
    });
    request.pipe(onward);
  });
  await new Promise((listening) => front.listen(0, '127.0.0.1', listening));
  return {
    url: `http://127.0.0.1:${front.address().port}/`,
    answered,
    close: async () => {
      front.closeAllConnections();
      await new Promise((closed) => front.close(closed));
      await Promise.all(servers.map((server) => server.close()));
    },
  };
}

// Whether a file as the other build's server sent it is the page's build's own: the same bytes
// under the same name.
const sameFile = (path, site, other) => {
  const read = (root) => {
    try {
      return readFileSync(join(root, decodeURIComponent(new URL(path, 'http://host').pathname)));
    } catch {
      return null;
    }
  };
  const mine = read(site);
  return mine !== null && mine.equals(read(other));
};

let browser;
before(async () => { browser = await launchBrowser(); });
after(() => browser.close());

for (const [name, first, then] of [['this build\'s page, then the other build', SITE, OTHER], ['the other build\'s page, then this build', OTHER, SITE]]) {
  test(`a first visit as the server changes builds (${name}): one build, or a page that says it cannot compute`, async () => {
    const server = await deploying(first, then);
    const context = await browser.newContext({ locale: 'zh-CN', serviceWorkers: 'block' });
    try {
      const page = await context.newPage();
      await page.goto(server.url);
      const core = await page.waitForFunction(() => document.documentElement.dataset.core).then((handle) => handle.jsonValue());
      const mixed = server.answered.slice(1).filter(({ path, status }) => status === 200 && !sameFile(path, first, then));
      if (core === 'ready') {
        assert.deepEqual(mixed.map(({ path }) => path), [], 'files of the other build in a page that computes');
      } else {
        assert.equal(core, 'failed');
        assert.equal(await page.locator('#CoreFailed').isVisible(), true, 'the page says it cannot compute');
      }
    } finally {
      await context.close();
      await server.close();
    }
  });
}
