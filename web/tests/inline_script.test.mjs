// The page's inline script without a browser: the Content-Security-Policy allows it by its digest,
// in the page and in the header that the local server sends with it, and it marks the page to be
// hidden (app.css) for every browser language that app.js puts into Traditional, and for no
// Simplified one that has no Traditional subtag.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { REPO, SITE } from './browser.mjs';
import { startServer } from '../tools/serve.mjs';
import { scriptForLanguages, SIMPLIFIED } from '../core.js';

const html = readFileSync(join(REPO, 'web/index.html'), 'utf8');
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
  for (const code of INLINE) new Function('navigator', 'document', code)({ languages, language }, document);
  return 'translating' in document.documentElement.dataset;
}

// Browser languages, and whether the page is hidden at first: any that app.js puts into
// Traditional, and for no Simplified one but where the first Chinese language has a Hant, TW, HK or
// MO subtag (null: either).
const LANGUAGES = [
  [['zh-TW'], true],
  [['zh-HK'], true],
  [['zh-MO'], true],
  [['zh-Hant'], true],
  [['zh-Hant-CN'], true],
  [['zh-yue-HK'], true],
  [['zh_TW.UTF-8'], true],
  [['ZH-hant-tw'], true],
  [['en', 'zh-TW'], true],
  [['en-US', 'zh-HK', 'zh-CN'], true],
  [['zh-Hans-TW'], null],
  [['zh-CN-x-tw'], null],
  [['zh-CN'], false],
  [['zh'], false],
  [['zh-Hans'], false],
  [['zh-SG'], false],
  [['zh_CN.UTF-8'], false],
  [['zh-cmn-Hans-CN'], false],
  [['zh-twx'], false],
  [['en-US'], false],
  [['en-TW', 'fr-HK'], false],
  [['en', 'zh-CN', 'zh-TW'], false],
  [['zh-CN', 'zh-TW'], false],
  [[], false],
];

test('the page is hidden at first for the languages that app.js puts into Traditional, not for Simplified ones', () => {
  const wrong = LANGUAGES.filter(([languages, hidden]) => hidden !== null && marked(languages) !== hidden)
    .map(([languages]) => languages.join());
  assert.deepEqual(wrong, []);
  const traditional = LANGUAGES.filter(([languages, hidden]) => hidden !== null && hidden !== (scriptForLanguages(languages) !== SIMPLIFIED));
  assert.deepEqual(traditional, [], 'the table\'s languages as app.js takes them');
  assert.ok(marked(undefined, 'zh-TW'), 'a browser with navigator.language only');
  assert.equal(marked(undefined, 'zh-CN'), false, 'a browser with navigator.language only');
});

test('every language that app.js puts into Traditional is hidden at first', () => {
  const tags = [];
  for (const primary of ['zh', 'ZH', 'zhx', 'en']) {
    for (const extlang of ['', '-yue', '_cmn']) {
      for (const script of ['', '-Hant', '_hans', '-HANT', '-Latn']) {
        for (const region of ['', '-TW', '_hk', '-MO', '_CN', '-SG', '-tw-', '-Hk_']) {
          for (const rest of ['', '.UTF-8', '@euro', '.Big5@stroke', '-u-nu-hanidec']) tags.push(`${primary}${extlang}${script}${region}${rest}`);
        }
      }
    }
  }
  const lists = [...tags.map((tag) => [tag]), ...tags.map((tag) => ['en-US', tag, 'zh-CN']), ...LANGUAGES.map(([languages]) => languages)];
  const shownInSimplified = lists.filter((languages) => scriptForLanguages(languages) !== SIMPLIFIED && !marked(languages));
  assert.deepEqual(shownInSimplified.map((languages) => languages.join()), []);
  assert.ok(lists.filter((languages) => scriptForLanguages(languages) !== SIMPLIFIED).length > 500, 'Traditional cases');
});
