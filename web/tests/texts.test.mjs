// The page's Traditional texts without a browser: core.js's table holds every Chinese text of the
// page (index.html's texts and attributes, app.js's strings, the manifest's texts) and nothing
// else, and its choice of script agrees with the core's, asked through the module.
//   SHOP_MODULE_DIR=build-wasm node --test web/tests/texts.test.mjs
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { REPO } from './browser.mjs';

// The built core wrapper, which holds the rule of the reader's script and the table, from the
// module's folder, where a package.json makes its .js files modules for any Node.js.
const moduleDir = resolve(process.env.SHOP_MODULE_DIR ?? join(REPO, 'build-wasm'));
const { scriptForLanguage, TRADITIONAL } = await import(pathToFileURL(join(moduleDir, 'core.js')));

const CHINESE = /[\u3000-\u303f\u4e00-\u9fff\uff00-\uffef]/;
const read = (path) => readFileSync(join(REPO, path), 'utf8');

// The strings of a script: its quoted strings, and the literal parts of its template strings.
function scriptStrings(code) {
  const withoutComments = code.replace(/^\s*\/\/.*$|\s\/\/\s.*$/gm, '');
  return [
    ...[...withoutComments.matchAll(/'([^'\n]*)'/g)].map(([, quoted]) => quoted),
    ...[...withoutComments.matchAll(/`([^`]*)`/g)].flatMap(([, template]) => template.split(/\$\{[^}]*\}/)),
  ];
}

// Every Chinese text of the page, each once.
function pageTexts() {
  const html = read('web/index.html');
  const texts = [
    ...[...html.matchAll(/>([^<]+)</g)].map(([, text]) => text),
    ...[...html.matchAll(/\s(?:title|alt|aria-label|content)="([^"]*)"/g)].map(([, text]) => text),
    ...scriptStrings(read('web/app.js')),
    ...Object.values(JSON.parse(read('web/manifest.webmanifest'))).filter((value) => typeof value === 'string'),
  ];
  return new Set(texts.filter((text) => CHINESE.test(text)));
}

test('core.js translates every Chinese text of the page, and only those', () => {
  const texts = pageTexts();
  assert.deepEqual([...texts].filter((text) => !TRADITIONAL.has(text)), [], 'texts without a Traditional text');
  assert.deepEqual([...TRADITIONAL.keys()].filter((text) => CHINESE.test(text) && !texts.has(text)), [],
    'Traditional texts of texts the page does not have');
});

test('the page chooses the script as the core does', async () => {
  const { loadCore } = await import(pathToFileURL(join(moduleDir, 'core.js')));
  const core = await loadCore();
  const tags = [];
  for (const primary of ['zh', 'ZH', 'zhx', 'en', 'yue', 'Yue', '']) {
    for (const extlang of ['', '-yue', '_cmn']) {
      for (const script of ['', '-Hant', '_hans', '-HANT', '-Latn']) {
        for (const region of ['', '-TW', '_hk', '-MO', '_CN', '-SG', '-US', '-419', '-tw-']) {
          for (const rest of ['', '.UTF-8', '@euro', '.Big5@stroke', '-u-nu-hanidec', '\0']) {
            tags.push(`${primary}${extlang}${script}${region}${rest}`);
          }
        }
      }
    }
  }
  tags.push('C', 'POSIX', 'zh-Hant-', 'zh-\u53f0\u6e7e', 'zh\u2010TW', '-zh-TW', 'zh-H\u212A', 'ZH-\u0130T', 'zh-Hant-\u00DFW');
  const differing = tags.filter((tag) => scriptForLanguage(tag) !== core.scriptForLanguage(tag));
  assert.deepEqual(differing, []);
  assert.deepEqual(['zh-TW', 'zh-HK', 'zh-Hant', 'zh-CN', 'en'].map(scriptForLanguage), [1, 2, 1, 0, 0]);
});
