// Assembles the site as static files, and tells its worker the build's name and each file's digest.
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const repo = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const [coreModule, site] = process.argv.slice(2);
if (!coreModule || !site) {
  console.error('usage: node web/tools/build_site.mjs CORE_MODULE_FOLDER SITE_FOLDER');
  process.exit(2);
}

// The browser gets the module without the prelude, whose top-level await holds up the page in
// some engines (WebKit then runs the page's module only after the document's load event).
function withoutNodePrelude(glue) {
  const prelude = readFileSync(join(repo, 'web/node_prelude.js'), 'utf8');
  if (!glue.startsWith(prelude)) throw new Error('shop_core.mjs does not begin with web/node_prelude.js');
  return glue.slice(prelude.length);
}

// The manifest for each Traditional script, which the page links in place of the Simplified one:
// its texts from core.js's table. The built core.js, which holds the rule of the reader's script.
const { TAIWAN, HONG_KONG, textIn, SCRIPT_RULE, scriptForChinese } =
  await import(pathToFileURL(resolve(repo, coreModule, 'core.js')));
const manifest = JSON.parse(readFileSync(join(repo, 'web/manifest.webmanifest'), 'utf8'));
function manifestIn(script, lang) {
  const texts = Object.fromEntries(['name', 'short_name', 'description'].map((key) => [key, textIn(manifest[key], script)]));
  return `${JSON.stringify({ ...manifest, ...texts, lang }, null, 2)}\n`;
}

// The page, with core.js's scriptForChinese and its rule written into its first script, the style
// sheet in its head (one request less before the first paint), and the digest of each inline
// script and style in its policy in place of the source's stand-ins.
function page() {
  let html = readFileSync(join(repo, 'web/index.html'), 'utf8');
  const fill = (line, text) => {
    if (!html.includes(line)) throw new Error(`web/index.html: no '${line}' to fill in`);
    html = html.replace(line, () => text);
  };
  fill('const SCRIPT_RULE = [];', `const SCRIPT_RULE = ${JSON.stringify(SCRIPT_RULE)};`);
  fill('const scriptForChinese = () => undefined;', `const scriptForChinese = ${scriptForChinese};`);
  fill('<link rel="stylesheet" href="app.css">', `<style>\n${readFileSync(join(repo, 'web/app.css'), 'utf8')}</style>`);
  html = withNames(html);
  const digests = (element) => [...html.matchAll(new RegExp(`<${element}>([^]*?)</${element}>`, 'g'))]
    .map(([, text]) => `'sha256-${createHash('sha256').update(text).digest('base64')}'`).join(' ');
  fill("'sha256-of-the-inline-style'", digests('style'));
  fill("'sha256-of-the-inline-script'", digests('script'));
  return html;
}

// Site path, then where it comes from: a file, or the content made here. Each file comes after
// those it names, whose names it gets with their digests (the page's first, then its policy's).
const FILES = [
  ['icons/icon-32.png', 'web/icons/icon-32.png'],
  ['icons/icon-192.png', 'web/icons/icon-192.png'],
  ['icons/icon-512.png', 'web/icons/icon-512.png'],
  ['pictures/image1.jpg', 'ui/support_window/pictures/image1.jpg'],
  ['pictures/image2.jpg', 'ui/support_window/pictures/image2.jpg'],
  // The about view's pictures in each Traditional script, in the folder of the page's language.
  ...[['zh-Hant-TW', 'zh_TW'], ['zh-Hant-HK', 'zh_HK']].flatMap(([lang, folder]) => ['image1.jpg', 'image2.jpg']
    .map((name) => [`pictures/${lang}/${name}`, `ui/support_window/pictures/${folder}/${name}`])),
  ['manifest.webmanifest', 'web/manifest.webmanifest'],
  ['manifest.zh-Hant-TW.webmanifest', () => manifestIn(TAIWAN, 'zh-Hant-TW')],
  ['manifest.zh-Hant-HK.webmanifest', () => manifestIn(HONG_KONG, 'zh-Hant-HK')],
  ['shop_core.wasm', join(coreModule, 'shop_core.wasm')],
  ['shop_core.mjs', () => withoutNodePrelude(readFileSync(resolve(repo, coreModule, 'shop_core.mjs'), 'utf8'))],
  ['core.js', join(coreModule, 'core.js')],
  ['app.js', 'web/app.js'],
  ['index.html', page],
];

// Every file but the page and the worker is named by its content (app.js as app.3f2a1c9e.js), so
// that a page asks only for files of its own build, and a host may let browsers keep them for good.
const TEXT = /\.(?:html|m?js|webmanifest)$/;
const named = new Map(); // site path, then the name that carries its digest
const mentions = (path) => new RegExp(`(?<![\\w-])${path.replace(/[.]/g, '\\.')}(?![\\w-])`, 'g');
function withNames(text) {
  for (const [path, name] of named) text = text.replace(mentions(path), name);
  return text;
}

rmSync(site, { recursive: true, force: true });
const files = {}; // each file's SHA-256, by the path the worker asks for
for (const [path, source] of FILES) {
  let content = typeof source === 'function' ? Buffer.from(source()) : readFileSync(resolve(repo, source));
  if (TEXT.test(path)) content = Buffer.from(withNames(content.toString('utf8')));
  const digest = createHash('sha256').update(content);
  const name = path === 'index.html' ? path : path.replace(/(\.[^./]+)$/, `.${digest.copy().digest('hex').slice(0, 8)}$1`);
  named.set(path, name);
  const target = join(site, name);
  mkdirSync(dirname(target), { recursive: true });
  writeFileSync(target, content);
  files[path === 'index.html' ? './' : `./${name}`] = digest.digest('base64');
}

const worker = readFileSync(join(repo, 'web/sw.js'), 'utf8');
const build = {
  // The build's name: a digest of every file's path and digest, and of the worker.
  version: createHash('sha256').update(JSON.stringify(files)).update(worker).digest('hex').slice(0, 16),
  files,
};
const placeholder = /^const BUILD = .*$/m;
if (!placeholder.test(worker)) throw new Error('web/sw.js: no BUILD line to fill in');
writeFileSync(join(site, 'sw.js'), worker.replace(placeholder, `const BUILD = ${JSON.stringify(build)};`));
console.log(`site: ${site} (build ${build.version})`);
