// The page's behaviour in each engine: Chromium, Firefox and WebKit (Safari's engine, which every
// browser on an iPhone uses). One table of cases, each run in every engine on the site served on
// 127.0.0.1, in a fresh browser context; no case may leave an error or warning in the console.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { DESKTOP, PHONE, SITE } from './browser.mjs';
import { ENGINES, waitUntil } from './engines.mjs';
import { builtPath, knownToWorker } from './site_files.mjs';
import { startServer } from '../tools/serve.mjs';

const TABS = [
  { inputs: ['Text1', 'Text2'], outputs: ['Text3', 'Label8'], calculate: 'Command1', clear: 'Command2' },
  { inputs: ['Text4', 'Text5'], outputs: ['Text6', 'Label15'], calculate: 'Command3', clear: 'Command4' },
  { inputs: ['Text7', 'Text8'], outputs: ['Text9', 'Label22'], calculate: 'Command5', clear: 'Command6' },
  { inputs: ['Text10', 'Text11'], outputs: ['Text12'], calculate: 'Command7', clear: 'Command8' },
];
const COMPUTED = [
  { typed: ['10', '8'], shown: ['8', '2'] },
  { typed: ['10', '3'], shown: ['33.33', '23.33'] },
  { typed: ['99', '8.5'], shown: ['84.15', '14.85'] },
  { typed: ['12.5', '19.99'], shown: ['7.49'] },
];

const texts = (page, ids) => page.evaluate((ids) => ids.map((id) => {
  const field = document.getElementById(id);
  return field instanceof HTMLInputElement ? field.value : field.textContent;
}), ids);
// Replaces a field's text from the keyboard.
async function retype(page, id, text) {
  await page.evaluate((id) => { document.getElementById(id).value = ''; }, id);
  await page.type(`#${id}`, text);
}
// Less than the page's wait after the last key press before it announces (0.7 s).
const PAUSE_MS = 500;
const cacheNames = (page) => page.evaluate(() => caches.keys());
const folder = mkdtempSync(join(tmpdir(), 'shop-web-engines-'));
after(() => rmSync(folder, { recursive: true, force: true }));

// A copy of the site changed by `change(folder)`, as another build or a broken server hands out.
function siteCopy(name, change) {
  const copy = join(folder, name);
  cpSync(SITE, copy, { recursive: true });
  change(copy);
  return copy;
}
const [PICTURE_1, PICTURE_2] = ['pictures/image1.jpg', 'pictures/image2.jpg'].map((path) => builtPath(SITE, path));
// A second build: another page (marked as the second build's) and another first picture (the
// second one's), and a worker that knows them.
const SECOND = siteCopy('second', (copy) => {
  const page = join(copy, 'index.html');
  writeFileSync(page, readFileSync(page, 'utf8').replace('<html lang="zh-CN">', '<html lang="zh-CN" data-build="second">'));
  cpSync(join(copy, PICTURE_2), join(copy, PICTURE_1));
  for (const path of ['index.html', PICTURE_1]) knownToWorker(copy, path);
  const worker = join(copy, 'sw.js');
  writeFileSync(worker, readFileSync(worker, 'utf8').replace(/"version":"(\w+)"/, '"version":"$12"'));
});
// The second build's worker while a cache in between still hands out the first build's files.
const STALE = siteCopy('stale', (copy) => {
  cpSync(join(SECOND, 'sw.js'), join(copy, 'sw.js'));
});
const WITHOUT_MODULE = siteCopy('without-module', (copy) => rmSync(join(copy, builtPath(SITE, 'shop_core.wasm'))));
// What the worker stores of a build (each file by the name with its digest), in name order.
const STORED = ['', ...['app.js', 'core.js', 'icons/icon-192.png', 'icons/icon-32.png',
  'icons/icon-512.png', 'manifest.webmanifest', 'manifest.zh-Hant-HK.webmanifest', 'manifest.zh-Hant-TW.webmanifest',
  'pictures/image1.jpg', 'pictures/image2.jpg', 'pictures/zh-Hant-HK/image1.jpg', 'pictures/zh-Hant-HK/image2.jpg',
  'pictures/zh-Hant-TW/image1.jpg', 'pictures/zh-Hant-TW/image2.jpg', 'shop_core.mjs', 'shop_core.wasm']
  .map((path) => builtPath(SITE, path))].map((path) => `/${path}`).sort();
// The first build's pictures, as the about view shows them.
const PICTURES = [[300, 300], [381, 260]];
// Sites that a browser cannot keep for use without a network, and what the page then says.
const UNSTORABLE = [
  {
    name: 'a host that minifies the manifest',
    change: (copy) => {
      const manifest = join(copy, builtPath(SITE, 'manifest.webmanifest'));
      writeFileSync(manifest, JSON.stringify(JSON.parse(readFileSync(manifest, 'utf8'))));
    },
    says: '离线使用不可用：文件在传送途中被改动。下次打开本页时会再试。',
  },
  {
    name: 'a file the server does not have',
    change: (copy) => rmSync(join(copy, builtPath(SITE, 'icons/icon-512.png'))),
    says: '离线使用不可用：离线副本未能下载或保存。下次打开本页时会再试。',
  },
  {
    name: 'a server without the service worker',
    change: (copy) => rmSync(join(copy, 'sw.js')),
    says: '离线使用不可用：浏览器未能启用离线功能。下次打开本页时会再试。',
    expectsProblems: true, // the browser notes the worker's script it could not load
  },
].map((site) => ({ ...site, copy: siteCopy(site.name.replaceAll(' ', '-'), site.change) }));
// The about view's pictures as it shows them: each one's natural size, 0 × 0 for one that did not load.
async function aboutPictures(page) {
  await page.click('#Label1');
  const sizes = await page.waitFor(() => {
    const pictures = [...document.querySelectorAll('#About img')];
    return pictures.every((picture) => picture.complete) && pictures.map((picture) => [picture.naturalWidth, picture.naturalHeight]);
  });
  await page.click('#AboutClose');
  return sizes;
}
// The line saying that the page cannot be used offline, once shown: its text, whether it lies
// within the window, and the other visible controls it overlaps.
function offlineNote() {
  const note = document.getElementById('OfflineUnavailable');
  if (!note?.checkVisibility()) return null;
  const box = note.getBoundingClientRect();
  const window = document.querySelector('.window').getBoundingClientRect();
  const meets = (other) => box.left < other.right && other.left < box.right && box.top < other.bottom && other.top < box.bottom;
  return {
    text: note.textContent,
    inWindow: box.left >= window.left && box.right <= window.right && box.top >= window.top && box.bottom <= window.bottom,
    overlapping: [...document.querySelectorAll('#Form1 *')]
      .filter((element) => !element.contains(note) && !note.contains(element) && element.checkVisibility())
      .filter((element) => meets(element.getBoundingClientRect())).map((element) => element.id || element.className),
  };
}
const build = (page) => page.evaluate(() => document.documentElement.dataset.build ?? '');

// Each case: its name, the viewport, and what it does with the opened page and its server.
const CASES = [
  ...COMPUTED.map(({ typed, shown }, tab) => ({
    name: `tab ${tab} computes while the inputs are typed`,
    async run(page) {
      await page.click(`#Tab${tab}`);
      await retype(page, TABS[tab].inputs[0], typed[0]);
      await retype(page, TABS[tab].inputs[1], typed[1]);
      assert.deepEqual(await texts(page, TABS[tab].outputs), shown);
    },
  })),
  {
    name: 'Calculate with 确认提示 shows the summary in a modal message; Enter closes it',
    async run(page) {
      await page.click('#Confirm');
      await page.click('#Tab2');
      await page.click('#Command5');
      assert.equal(await page.evaluate(() => document.getElementById('Summary').matches(':modal')), true);
      assert.equal(await page.evaluate(() => document.getElementById('SummaryText').textContent),
        '根据您输入的 原价:10元 折扣:5折　【折扣实际钱数:5元】　得出现价为: 5元');
      await page.press('Enter');
      assert.equal(await page.evaluate(() => document.getElementById('Summary').open), false);
    },
  },
  {
    name: '清除数据 empties the tab and nothing else',
    async run(page) {
      await page.click('#Tab3');
      await page.click('#Command8');
      assert.deepEqual(await texts(page, ['Text10', 'Text11', 'Text12', 'Text1', 'Text2']), ['', '', '', '10', '5']);
    },
  },
  {
    name: 'results are announced once typing pauses, not at every key press',
    async run(page) {
      // Each key press and each announcement, in order, on the page's clock.
      await page.evaluate(() => {
        window.heard = [];
        const region = document.getElementById('Announcement');
        document.addEventListener('input', () => window.heard.push({ at: performance.now() }), true);
        new MutationObserver(() => window.heard.push({ at: performance.now(), text: region.textContent }))
          .observe(region, { childList: true, characterData: true, subtree: true });
      });
      // Four key presses, each a task of its own, as a person types.
      await retype(page, 'Text2', '1234');
      await page.waitFor(() => 'text' in (window.heard.at(-1) ?? {}));
      const [discount, saving] = await texts(page, ['Text3', 'Label8']);
      // Read again after a round trip, for a second announcement just after the first.
      const heard = await page.evaluate(() => window.heard);
      assert.equal(heard.filter((event) => !('text' in event)).length, 4, 'key presses');
      // A slow machine may pause between keys, and the page may then announce in between; but the
      // page's own wait comes first, and a timer never fires early.
      let lastKey;
      const early = [];
      for (const { at, text } of heard) {
        if (text === undefined) lastKey = at;
        else if (at - lastKey < PAUSE_MS) early.push(`${text} (${Math.round(at - lastKey)} ms after a key press)`);
      }
      assert.deepEqual(early, [], `announced before typing paused for ${PAUSE_MS} ms`);
      assert.equal(heard.filter(({ text }, i) => text !== undefined && heard[i - 1]?.text !== undefined).length, 0,
        'announced twice for one pause');
      assert.equal(heard.at(-1).text, `折扣得出为: ${discount}，折扣实际钱数 ${saving} 元`);
      assert.equal(await page.evaluate(() => document.getElementById('Announcement').getAttribute('role')), 'status');
    },
  },
  {
    name: 'phone: no sideways scroll with an 81-digit saving on any tab, 元 beside its amount',
    viewport: PHONE,
    async run(page) {
      for (const [tab, first, second] of [[0, 'Text1', 'Text2'], [1, 'Text4', 'Text5'], [2, 'Text7', 'Text8']]) {
        await page.click(`#Tab${tab}`);
        const shown = await page.evaluate(({ first, second, tab }) => {
          const set = (id, text) => {
            const field = document.getElementById(id);
            field.value = text;
            field.dispatchEvent(new Event('input'));
          };
          set(first, tab === 1 ? '1'.repeat(80) : '1e80');
          set(second, tab === 0 ? '1' : '8.5');
          const line = document.querySelector(`#Page${tab} .saving-line`);
          const [amount, unit] = [line.querySelector('.saving'), line.querySelector('.unit')].map((e) => e.getBoundingClientRect());
          return {
            digits: line.querySelector('.saving').textContent.length,
            overflow: document.documentElement.scrollWidth - innerWidth,
            unitBesideAmount: unit.top >= amount.top - 1 && unit.bottom <= amount.bottom + 1 && unit.left >= amount.right - 1,
            width: innerWidth,
          };
        }, { first, second, tab });
        assert.ok(shown.digits > 40, `tab ${tab}: the saving has ${shown.digits} characters`);
        assert.ok(shown.width < 600, `the phone layout at ${shown.width} pixels`);
        assert.ok(shown.overflow <= 0, `tab ${tab}: scrolls sideways by ${shown.overflow} pixels`);
        assert.ok(shown.unitBesideAmount, `tab ${tab}: 元 beside its amount`);
      }
    },
  },
  {
    name: 'a tap on the disabled 顶置 shows why it is unavailable; the next tap hides it',
    viewport: PHONE,
    async run(page) {
      const reasonShown = () => page.evaluate(() => document.getElementById('PinUnavailable').checkVisibility());
      assert.equal(await reasonShown(), false);
      await page.click('#Check1');
      assert.equal(await reasonShown(), true);
      assert.equal(await page.evaluate(() => document.getElementById('Pin').disabled), true);
      await page.click('#Tab1');
      assert.equal(await reasonShown(), false);
    },
  },
  {
    name: 'the service worker registers and stores this build; the page asks for each file once',
    async run(page) {
      await page.waitForWorker();
      const names = await page.waitFor(async () => (await caches.keys()).length > 0 && caches.keys());
      assert.equal(names.length, 1);
      assert.match(names[0], /^shop-price-calculator http:\/\/127\.0\.0\.1:\d+\/ \w+$/);
      // The page's own requests for its code (the worker's are not in its resource timings): a preload
      // that the loader does not use fetches a file twice. (WebKit asks for the icon twice, for the
      // tab and for the title bar's picture.)
      const requested = await page.evaluate(() => performance.getEntriesByType('resource')
        .map((entry) => entry.name).filter((name) => /\.(css|m?js|wasm)$/.test(name)));
      assert.deepEqual(requested.filter((name, i) => requested.indexOf(name) !== i), [], 'requested twice');
    },
  },
  {
    name: 'with the network gone the page opens from the cache and computes',
    async run(page, server) {
      await page.waitForWorker();
      await page.waitFor(async () => (await caches.keys()).length > 0);
      await server.close();
      await page.reload();
      assert.equal(await page.waitForCore(), 'ready');
      await retype(page, 'Text2', '8');
      assert.deepEqual(await texts(page, ['Text3', 'Label8']), ['8', '2']);
    },
  },
  {
    name: 'without a network after the first visit the about view shows its pictures, never opened before',
    async run(page, server) {
      await page.waitForWorker();
      await server.close();
      assert.deepEqual(await aboutPictures(page), PICTURES, 'in the page of the first visit');
      await page.reload();
      await page.waitForCore();
      assert.deepEqual(await aboutPictures(page), PICTURES, 'in the page opened again');
    },
  },
  ...UNSTORABLE.map(({ name, copy, says, expectsProblems }) => ({
    name: `${name}: the page says that it cannot be used offline, and the next visit tries again`,
    site: copy,
    expectsProblems,
    async run(page, server) {
      assert.deepEqual(await page.waitFor(offlineNote), { text: says, inWindow: true, overlapping: [] });
      await server.serve(SITE);
      await page.reload();
      await page.waitForCore();
      await page.waitForWorker();
      assert.equal(await page.evaluate(offlineNote), null);
    },
  })),
  {
    name: 'a new build waits until no page of the old one is open, which keeps its own build\'s files',
    async run(page, server) {
      await page.waitForWorker();
      const [first] = await page.waitFor(async () => (await caches.keys()).length > 0 && caches.keys());
      const second = first.replace(/ (\w+)$/, ' $12');
      await page.evaluate(async () => {
        await caches.open('another-app');
        await caches.open(`shop-price-calculator ${location.origin}/elsewhere/ 0123456789abcdef`);
      });
      await page.reload(); // now from the first build's cache
      await page.waitForCore();
      await server.serve(SECOND);
      // As another visit, or the browser's own check, finds it.
      await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
      await page.waitFor(async (second) => (await caches.keys()).includes(second)
        && !(await navigator.serviceWorker.getRegistration()).installing, second);
      assert.deepEqual(await aboutPictures(page), PICTURES, 'the open page shows its own build\'s pictures');
      assert.equal(await build(page), '');
      assert.ok((await cacheNames(page)).includes(first), 'the open page\'s build is kept');
      // The new build takes over a moment after the last page of the old one has closed: a page
      // opened sooner is of the old build, and holds it up again until it closes. The first page
      // opens a quarter of a second after the close: Chromium 156 lets a navigation issued at the
      // very moment the waiting build takes over wait for good (in about half of the runs, with
      // this worker as with its earlier ones).
      for (let pause = 250; ; pause *= 2) {
        await page.reopen(server.url, pause);
        await page.waitForCore();
        if (await build(page) === 'second') break;
        assert.ok(pause < 4000, 'the new build never took over');
      }
      await page.waitFor((first) => caches.keys().then((names) => !names.includes(first)), first);
      assert.deepEqual((await cacheNames(page)).sort(), ['another-app', second,
        `shop-price-calculator ${server.url.slice(0, -1)}/elsewhere/ 0123456789abcdef`].sort());
      const cached = await page.evaluate(async (name) => {
        const cache = await caches.open(name);
        return (await cache.keys()).map((request) => new URL(request.url).pathname);
      }, second);
      assert.deepEqual(cached.sort(), STORED);
    },
  },
  {
    name: 'a stale file served during an update fails the update, is not kept, and leaves offline use as it was',
    async run(page, server) {
      await page.waitForWorker();
      const [first] = await page.waitFor(async () => (await caches.keys()).length > 0 && caches.keys());
      await server.serve(STALE);
      await page.reload();
      // The new worker's install asks for the build's files; the page itself is served from the cache.
      await waitUntil(() => server.served().some((file) => file.path !== '/sw.js'));
      await page.waitFor(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return !registration.installing && !registration.waiting;
      });
      assert.deepEqual(await cacheNames(page), [first]);
      assert.equal(await page.evaluate(offlineNote), null);
      await page.reload();
      await page.waitForCore();
      assert.equal(await build(page), '');
    },
  },
  {
    name: 'a server that sends the WebAssembly under another type than application/wasm still computes',
    types: { '.wasm': 'application/octet-stream' },
    async run(page, server) {
      const served = server.served();
      const module = `/${builtPath(SITE, 'shop_core.wasm')}`;
      const sent = served.filter(({ path }) => path === module).map(({ type }) => type);
      assert.deepEqual([...new Set(sent)], ['application/octet-stream'], 'the types the server sent the module under');
      // The page's own requests for the module come before its worker is asked for, which waits for
      // the core: the second is the one compiled whole, once streaming refused the type.
      const worker = served.findIndex(({ path }) => path === '/sw.js');
      const asked = served.slice(0, worker < 0 ? undefined : worker).filter(({ path }) => path === module);
      assert.equal(asked.length, 2, 'the page\'s requests for the module');
      await retype(page, TABS[0].inputs[0], COMPUTED[0].typed[0]);
      await retype(page, TABS[0].inputs[1], COMPUTED[0].typed[1]);
      assert.deepEqual(await texts(page, TABS[0].outputs), COMPUTED[0].shown);
    },
  },
  {
    name: 'without the calculation core the page says so, disables Calculate and offers to try again',
    site: WITHOUT_MODULE,
    expectsProblems: true,
    async run(page, server) {
      assert.equal(await page.waitForCore(), 'failed');
      const shown = await page.evaluate(() => ({
        message: document.getElementById('CoreFailed').checkVisibility() && document.getElementById('CoreFailed').textContent,
        resultShown: document.getElementById('Text3').checkVisibility(),
        calculate: ['Command1', 'Command3', 'Command5', 'Command7'].map((id) => document.getElementById(id).disabled),
      }));
      assert.deepEqual(shown, { message: '计算部分未能加载，现在无法计算。重试', resultShown: false, calculate: [true, true, true, true] });
      await server.serve(SITE);
      await page.evaluate(() => { window.beforeRetry = true; });
      await page.click('#Retry');
      await page.waitFor(() => !window.beforeRetry);
      assert.equal(await page.waitForCore(), 'ready');
    },
  },
];

// A server whose folder can be swapped for another build on the same address, behind the
// browser's front where it has one.
async function swappableServer(site, browser, types) {
  let server = await startServer(site, 0, types);
  const port = Number(new URL(server.url).port);
  const front = await browser?.front?.(port);
  const close = async () => {
    await front?.close();
    await server.close();
  };
  return {
    url: front?.url ?? server.url,
    close,
    served: () => server.served(),
    async serve(other) {
      await server.close();
      server = await startServer(other, port, types);
    },
    stop: close,
  };
}

// SHOP_WEB_ENGINES=webkit (or a comma-separated list of names) runs only those engines.
const chosen = process.env.SHOP_WEB_ENGINES?.split(',') ?? Object.keys(ENGINES);
for (const engine of Object.values(ENGINES).filter(({ name }) => chosen.includes(name))) {
  describe(engine.name, { timeout: 600_000 }, () => {
    let browser;
    before(async () => { browser = await engine.launch(); });
    after(async () => {
      console.log(`# ${engine.name} ${browser.version}`);
      await browser.close();
    });
    for (const { name, viewport = DESKTOP, site = SITE, types, expectsProblems, run } of CASES) {
      test(name, async () => {
        const server = await swappableServer(site, browser, types);
        const page = await browser.open(server.url, viewport);
        try {
          await page.waitForCore();
          await run(page, server);
          if (!expectsProblems) assert.deepEqual(await page.problems(), [], 'no errors or warnings in the console');
        } finally {
          await page.close();
          await server.stop();
        }
      });
    }
    if (engine.name === 'webkit') {
      test('a first visit logs no error or warning, the worker\'s storing included', async () => {
        const server = await swappableServer(SITE);
        // Once the worker has asked for every file it stores.
        const stored = () => {
          const paths = server.served().map((file) => file.path);
          const sinceWorker = new Set(paths.slice(paths.indexOf('/sw.js') + 1));
          return paths.includes('/sw.js') && STORED.every((path) => sinceWorker.has(path));
        };
        try {
          assert.deepEqual(await browser.firstVisitProblems(server.url, stored), []);
        } finally {
          await server.stop();
        }
      });
    }
  });
}
