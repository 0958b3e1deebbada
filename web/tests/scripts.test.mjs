// The page in each engine under a browser language of Taiwan, Hong Kong, the Mainland and an
// English one: every Chinese text of the page (texts and attributes alike, the core's summary and
// the announcement), the document's language, the manifest, the about view's pictures and the
// faces in the script that the language chooses; Simplified exactly as the page has it under the
// others. A page that app.js puts into Traditional is never shown in Simplified first.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { DESKTOP, SITE } from './browser.mjs';
import { ENGINES } from './engines.mjs';
import { builtPath } from './site_files.mjs';
import { startServer } from '../tools/serve.mjs';
import { HONG_KONG, SIMPLIFIED, TAIWAN } from '../core.js';

// Every Chinese text of the page as the server sends it (Simplified), and as the page shows it in
// Taiwan's and in Hong Kong's script: one row a text, indexed by the script's number.
const PAGE_TEXTS = [
  ['商品价格计算器：边输入边计算折扣、原价、现价和利润，离线可用，数据不离开本机',
    '商品價格計算器：邊輸入邊計算折扣、原價、現價和利潤，離線可用，資料不離開本機',
    '商品價格計算器：邊輸入邊計算折扣、原價、現價和利潤，離線可用，數據不離開本機'],
  ['计算部分未能加载，现在无法计算。', '計算部分未能載入，現在無法計算。', '計算部分未能載入，現在無法計算。'],
  ['重试', '重試', '重試'],
  ['计算', '計算', '計算'],
  ['计算折扣', '計算折扣', '計算折扣'],
  ['计算原价', '計算原價', '計算原價'],
  ['计算现价', '計算現價', '計算現價'],
  ['计算利润', '計算利潤', '計算利潤'],
  ['原价:', '原價：', '原價：'],
  ['商品无优惠时的价格', '商品無優惠時的價格', '商品無優惠時的價格'],
  ['现价:', '現價：', '現價：'],
  ['商品优惠以后的价格', '商品優惠以後的價格', '商品優惠以後的價格'],
  ['折扣得出为:', '折扣為：', '折扣為：'],
  ['=：', '=：', '=：'],
  ['元', '元', '元'],
  ['清除数据', '清除資料', '清除數據'],
  ['浏览器不允许网页将窗口保持在最前，顶置不可用', '瀏覽器不允許網頁將視窗保持在最前，置頂不可用', '瀏覽器不允許網頁將視窗保持在最前，置頂不可用'],
  ['顶置', '置頂', '置頂'],
  ['商品优惠后的价格', '商品優惠後的價格', '商品優惠後的價格'],
  ['折扣:', '折扣：', '折扣：'],
  ['原价得出为:', '原價為：', '原價為：'],
  ['现价得出为:', '現價為：', '現價為：'],
  ['成本价:', '成本價：', '成本價：'],
  ['进货价格不包括运费', '進貨價格不包括運費', '進貨價格不包括運費'],
  ['销售价:', '銷售價：', '銷售價：'],
  ['销售价格不包括运费', '銷售價格不包括運費', '銷售價格不包括運費'],
  ['得出利润:', '利潤為：', '利潤為：'],
  ['商品的利润', '商品的利潤', '商品的利潤'],
  ['确认提示', '確認提示', '確認提示'],
  ['作者微信：example_id', '作者微信：example_id', '作者微信：example_id'],
  ['确定', '確定', '確定'],
  ['关注作者更新，打赏作者', '追蹤作者更新，贊助作者', '追蹤作者更新，打賞作者'],
  ['关闭', '關閉', '關閉'],
  ['谢谢。感谢使用价格计算器，祝您购物愉快', '謝謝。感謝使用價格計算器，祝您購物愉快', '謝謝。感謝使用價格計算器，祝您購物愉快'],
  ['关注更新。折扣、原价、现价、利润，边输入边计算。版本 1.3.3', '追蹤更新。折扣、原價、現價、利潤，邊輸入邊計算。版本 1.3.3', '追蹤更新。折扣、原價、現價、利潤，邊輸入邊計算。版本 1.3.3'],
];
// A text as the page shows it in `script`.
const shownIn = (text, script) => PAGE_TEXTS.find(([simplified]) => simplified === text)?.[script]
  ?? `(a text the test's table lacks: ${text})`;

const SIMPLIFIED_PAGE = {
  script: SIMPLIFIED,
  lang: 'zh-CN',
  manifest: { href: builtPath(SITE, 'manifest.webmanifest'), name: '商品价格计算器', lang: 'zh-CN' },
  faces: ['"Microsoft YaHei UI"', 'AR PL UMing CN'],
  pictures: '/pictures/',
  shown: { Command2: '清除数据', Check1: '顶置', Tab1: '计算原价', SummaryOk: '确定' },
  summary: '根据您输入的 原价:10元 折扣:5折　【折扣实际钱数:5元】　得出现价为: 5元',
  announced: '折扣得出为: 8，折扣实际钱数 2 元',
};
const CASES = [
  {
    language: 'zh-TW',
    script: TAIWAN,
    lang: 'zh-Hant-TW',
    withoutAppJs: true, // also opened from a server without app.js: app.css shows it after a while
    manifest: { href: builtPath(SITE, 'manifest.zh-Hant-TW.webmanifest'), name: '商品價格計算器', lang: 'zh-Hant-TW' },
    faces: ['"Microsoft JhengHei UI"', 'AR PL UMing TW'],
    pictures: '/pictures/zh-Hant-TW/',
    shown: { Command2: '清除資料', Check1: '置頂', Tab1: '計算原價', SummaryOk: '確定' },
    summary: '根據您輸入的　原價：10元　折扣：5折　【折扣實際金額：5元】　得出現價為：5元',
    announced: '折扣為：8，折扣實際金額 2 元',
  },
  {
    language: 'zh-HK',
    script: HONG_KONG,
    lang: 'zh-Hant-HK',
    manifest: { href: builtPath(SITE, 'manifest.zh-Hant-HK.webmanifest'), name: '商品價格計算器', lang: 'zh-Hant-HK' },
    faces: ['"Microsoft JhengHei UI"', 'AR PL UMing HK'],
    pictures: '/pictures/zh-Hant-HK/',
    shown: { Command2: '清除數據', Check1: '置頂', Tab1: '計算原價', SummaryOk: '確定' },
    summary: '根據您輸入的　原價：10元　折扣：5折　【折扣實際金額：5元】　得出現價為：5元',
    announced: '折扣為：8，折扣實際金額 2 元',
  },
  { language: 'zh-CN', ...SIMPLIFIED_PAGE },
  { language: 'en-US', ...SIMPLIFIED_PAGE },
];

// The page's Chinese texts in document order, as the page shows them and as the server sent them:
// each text node but the inline style's and scripts', and each title, alt text, ARIA label and
// description.
function pageTexts() {
  const chinese = /[\u3000-\u303f\u4e00-\u9fff\uff00-\uffef]/;
  const texts = (root) => {
    const found = [];
    const walker = root.createTreeWalker(root.documentElement, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (node.nodeType === Node.TEXT_NODE) {
        if (!['STYLE', 'SCRIPT'].includes(node.parentNode.nodeName)) found.push(node.data);
      }
      else for (const name of ['title', 'alt', 'aria-label', 'content']) found.push(node.getAttribute(name) ?? '');
    }
    return found.filter((text) => chinese.test(text));
  };
  return fetch('./').then((response) => response.text()).then((html) => ({
    shown: texts(document),
    served: texts(new DOMParser().parseFromString(html, 'text/html')),
  }));
}

// The about view's pictures as it shows them: each one's path, whether it decodes, and its size.
async function aboutPictures(page) {
  await page.click('#Label1');
  const pictures = await page.evaluate(() => Promise.all([...document.querySelectorAll('#About img')].map(async (picture) => {
    const decodes = await picture.decode().then(() => true, () => false);
    return { path: new URL(picture.currentSrc).pathname, decodes, size: [picture.naturalWidth, picture.naturalHeight] };
  })));
  await page.click('#AboutClose');
  return pictures;
}

// Before app.js has run (the server holds it back), the page in a window that another page of the
// site opened: a driver's own navigation would wait for the load event, which waits for app.js.
// Once the page is parsed and its style sheet applies: whether its tab strip is visible, its
// language and its first tab's caption.
function heldPage() {
  const page = window.held?.document;
  if (!page?.getElementById('About') || window.held.getComputedStyle(page.body).marginTop !== '0px') return null;
  return {
    visibility: window.held.getComputedStyle(page.getElementById('Tab0')).visibility,
    lang: page.documentElement.lang,
    caption: page.getElementById('Tab1').textContent,
  };
}
// How long app.css hides a page whose app.js never runs.
const REVEALED_AFTER_MS = 3000;
// The site as a server that has lost app.js hands it out.
const WITHOUT_APP_JS = mkdtempSync(join(tmpdir(), 'shop-web-scripts-'));
after(() => rmSync(WITHOUT_APP_JS, { recursive: true, force: true }));
cpSync(SITE, WITHOUT_APP_JS, { recursive: true });
rmSync(join(WITHOUT_APP_JS, builtPath(SITE, 'app.js')));

const chosen = process.env.SHOP_WEB_ENGINES?.split(',') ?? Object.keys(ENGINES);
for (const engine of Object.values(ENGINES).filter(({ name }) => chosen.includes(name))) {
  describe(engine.name, { timeout: 600_000 }, () => {
    // The site; the site again where app.js can be held back, on an address of its own that the
    // pages opened from the first have given no service worker; and the site without app.js.
    let server;
    let holding;
    let withoutAppJs;
    let appHeld = null; // while app.js is held back, the promise that lets it go
    before(async () => {
      server = await startServer(SITE);
      holding = await startServer(SITE, 0, {}, (path) => (path === `/${builtPath(SITE, 'app.js')}` ? appHeld : undefined));
      withoutAppJs = await startServer(WITHOUT_APP_JS);
    });
    after(() => Promise.all([server, holding, withoutAppJs].map((each) => each.close())));
    // Opens the page with app.js held back in a window of its own from `page`, and waits until it
    // has been parsed; lets app.js go when `release()` is called.
    async function openHeld(page) {
      let release;
      appHeld = new Promise((resolve) => { release = resolve; });
      await page.click('#OpenPage');
      return { first: await page.waitFor(heldPage), release: () => { appHeld = null; release(); } };
    }
    // The page as it is first shown: hidden until app.js has put it into Traditional, if it will;
    // where app.js never comes, shown anyway after a while. Uses `page` (its tab) for that.
    async function checkFirstShown(page, expected) {
      await page.goto(`${holding.url}${builtPath(SITE, 'icons/icon-32.png')}`);
      // Opened on a click, as WebKit opens no window for a script on its own.
      await page.evaluate((address) => {
        const button = document.createElement('button');
        button.id = 'OpenPage';
        button.style = 'position: fixed; inset: 0 auto auto 0; z-index: 1';
        button.addEventListener('click', () => { window.held = open(address); });
        document.body.append(button);
      }, holding.url);
      const { first, release } = await openHeld(page);
      assert.deepEqual(first, { visibility: expected.script === SIMPLIFIED ? 'visible' : 'hidden', lang: 'zh-CN', caption: '计算原价' },
        'before app.js has run');
      release();
      await page.waitFor(() => window.held.document.documentElement.dataset.core);
      assert.deepEqual(await page.evaluate(heldPage), { visibility: 'visible', lang: expected.lang, caption: expected.shown.Tab1 },
        'once app.js has run');
      if (!expected.withoutAppJs) return;
      // In the tab itself: WebKit runs no animation in the window opened above.
      await page.goto(withoutAppJs.url);
      const shownAt = await page.waitFor(() => getComputedStyle(document.getElementById('Tab0')).visibility === 'visible'
        && performance.now(), undefined, 4 * REVEALED_AFTER_MS);
      assert.ok(shownAt >= REVEALED_AFTER_MS, `shown ${shownAt} ms after it was opened, without app.js`);
      assert.equal(await page.evaluate(() => document.documentElement.lang), 'zh-CN');
    }
    for (const expected of CASES) {
      test(`${expected.language}: the page in ${['Simplified', 'Taiwan\'s', 'Hong Kong\'s'][expected.script]} script`, async () => {
        const browser = await engine.launch({ language: expected.language });
        try {
          const page = await browser.open(server.url, DESKTOP);
          try {
            assert.equal(await page.waitForCore(), 'ready');
            assert.equal(await page.evaluate(() => document.activeElement.id), 'Tab0', 'focus at start');
            const { shown, served } = await page.evaluate(pageTexts);
            assert.deepEqual(shown, served.map((text) => shownIn(text, expected.script)));
            const seen = await page.evaluate(async (ids) => {
              const manifest = document.querySelector('link[rel="manifest"]');
              const { name, lang } = await (await fetch(manifest.href)).json();
              return {
                lang: document.documentElement.lang,
                manifest: { href: manifest.getAttribute('href'), name, lang },
                faces: [getComputedStyle(document.body).fontFamily, getComputedStyle(document.getElementById('Text3')).fontFamily],
                shown: Object.fromEntries(ids.map((id) => [id, document.getElementById(id).textContent])),
              };
            }, Object.keys(expected.shown));
            assert.equal(seen.lang, expected.lang);
            assert.deepEqual(seen.manifest, expected.manifest);
            assert.ok(seen.faces[0].startsWith(expected.faces[0]), seen.faces[0]);
            assert.ok(seen.faces[1].includes(expected.faces[1]), seen.faces[1]);
            assert.deepEqual(seen.shown, expected.shown);
            assert.deepEqual(await aboutPictures(page), [['image1.jpg', 300, 300], ['image2.jpg', 381, 260]]
              .map(([name, ...size]) => ({ path: `/${builtPath(SITE, `${expected.pictures.slice(1)}${name}`)}`, decodes: true, size })));

            await page.click('#Confirm');
            await page.click('#Tab2');
            await page.click('#Command5');
            assert.equal(await page.evaluate(() => document.getElementById('SummaryText').textContent), expected.summary);
            await page.press('Enter');
            await page.click('#Tab0');
            await page.evaluate(() => {
              const field = document.getElementById('Text2');
              field.value = '8';
              field.dispatchEvent(new Event('input'));
            });
            assert.equal(await page.waitFor(() => document.getElementById('Announcement').textContent), expected.announced);
            assert.deepEqual(await page.problems(), [], 'no errors or warnings in the console');
            await checkFirstShown(page, expected);
          } finally {
            await page.close();
          }
        } finally {
          await browser.close();
        }
      });
    }
  });
}
