// The built page's inline script without a browser: the Content-Security-Policy allows it by its
// digest, in the page and in the header that the local server sends with it, and it marks the page to be hidden
// (app.css) for exactly the browser languages that app.js puts into Traditional: the rows of
// core/tests/script_cases.tsv, and generated tags.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { REPO, SITE } from './browser.mjs';
import { startServer } from '../tools/serve.mjs';

// The built core wrapper, which holds the rule of the reader's script, from the module's folder,
// where a package.json makes its .js files modules for any Node.js (the site's copy differs only
// in the names of the files it imports).
const moduleDir = resolve(process.env.SHOP_MODULE_DIR ?? join(REPO, 'build-wasm'));
const { scriptForLanguages, SIMPLIFIED } = await import(pathToFileURL(join(moduleDir, 'core.js')));
const html = readFileSync(join(SITE, 'index.html'), 'utf8');
const INLINE = [...html.matchAll(/<script(?![^>]*\ssrc=)[^>]*>([^]*?)<\/script>/g)].map(([, code]) => code);
const POLICY = html.match(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/)[1];
const scriptSources = (policy) => policy.split(';').map((directive) => directive.trim().split(/\s+/))
  .find(([name]) => name === 'script-src').slice(1);

test('the Content-Security-Policy allows each inline script by its SHA-256, and no other inline script', async () => {
  assert.ok(INLINE.length > 0, 'index.html has no inline script');
  const digests = INLINE.map((code) => `'sha256-${createHash('sha256').update(code).digest('base64')}'`);
  assert.deepEqual(scriptSources(POLICY), ["'self'", "'wasm-unsafe-eval'", ...digests]);
  // The header as the local server sends it with the page.
  const server = await startServer(SITE);
  let header;
  try {
    header = (await fetch(server.url)).headers.get('content-security-policy');
  } finally {
    await server.close();
  }
  assert.ok(header, 'the server sends no Content-Security-Policy header');
  assert.deepEqual(scriptSources(header), ["'self'", "'wasm-unsafe-eval'", ...digests], 'the header\'s script-src');
  assert.equal(header, `${POLICY}; frame-ancestors 'none'`, 'the server sends the page\'s policy');
});

// Whether the page's inline scripts mark it, in a browser with these languages.
function marked(languages, language = languages[0]) {
  const document = { documentElement: { dataset: {} } };
  // What else the page's first script touches: it asks for the WebAssembly and listens for errors.
  const window = {};
  const browser = ['navigator', 'document', 'window', 'addEventListener', 'fetch'];
  for (const code of INLINE) {
    new Function(...browser, code)({ languages, language }, document, window, () => {}, () => ({}));
  }
  return 'translating' in document.documentElement.dataset;
}

// The table of cases: the reader's languages, and whether the page is hidden at first (any
// Traditional script).
const LANGUAGES = readFileSync(join(REPO, 'core/tests/script_cases.tsv'), 'utf8').split('\n')
  .filter((line) => line && !line.startsWith('#'))
  .map((line) => line.split('\t'))
  .map(([languages, texts]) => [languages.split(' ').filter(Boolean), texts !== 'simplified']);

test('the page is hidden at first for the languages that app.js puts into Traditional, not for Simplified ones', () => {
  assert.ok(LANGUAGES.length > 60, 'rows of core/tests/script_cases.tsv');
  const wrong = LANGUAGES.filter(([languages, hidden]) => marked(languages) !== hidden)
    .map(([languages]) => languages.join());
  assert.deepEqual(wrong, []);
  const traditional = LANGUAGES.filter(([languages, hidden]) => hidden !== (scriptForLanguages(languages) !== SIMPLIFIED));
  assert.deepEqual(traditional, [], 'the table\'s languages as app.js takes them');
  assert.ok(marked(undefined, 'zh-TW'), 'a browser with navigator.language only');
  assert.equal(marked(undefined, 'zh-CN'), false, 'a browser with navigator.language only');
});

test('the page is hidden at first exactly for the generated languages that app.js puts into Traditional', () => {
  const tags = [];
  for (const primary of ['zh', 'ZH', 'zhx', 'en', 'yue', 'YUE']) {
    for (const extlang of ['', '-yue', '_cmn']) {
      for (const script of ['', '-Hant', '_hans', '-HANT', '-Latn']) {
        for (const region of ['', '-TW', '_hk', '-MO', '_CN', '-SG', '-tw-', '-Hk_']) {
          for (const rest of ['', '.UTF-8', '@euro', '.Big5@stroke', '-u-nu-hanidec']) tags.push(`${primary}${extlang}${script}${region}${rest}`);
        }
      }
    }
  }
  const lists = [...tags.map((tag) => [tag]), ...tags.map((tag) => ['en-US', tag, 'zh-CN'])];
  const wrong = lists.filter((languages) => (scriptForLanguages(languages) !== SIMPLIFIED) !== marked(languages));
  assert.deepEqual(wrong.map((languages) => languages.join()), []);
  assert.ok(lists.filter((languages) => scriptForLanguages(languages) !== SIMPLIFIED).length > 500, 'Traditional cases');
});
