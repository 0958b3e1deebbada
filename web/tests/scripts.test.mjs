// The page in each engine under a browser language of Taiwan, Hong Kong, the Mainland and an
// English one: every Chinese text of the page (texts and attributes alike, the core's summary and
// the announcement), the document's language, the manifest, the about view's pictures and the
// faces in the script that the language chooses; Simplified exactly as the page has it under the
// others.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { DESKTOP, SITE } from './browser.mjs';
import { ENGINES } from './engines.mjs';
import { startServer } from '../tools/serve.mjs';
import { HONG_KONG, SIMPLIFIED, TAIWAN, textIn } from '../core.js';

const SIMPLIFIED_PAGE = {
  script: SIMPLIFIED,
  lang: 'zh-CN',
  manifest: { href: 'manifest.webmanifest', name: '商品价格计算器', lang: 'zh-CN' },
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
    manifest: { href: 'manifest.zh-Hant-TW.webmanifest', name: '商品價格計算器', lang: 'zh-Hant-TW' },
    faces: ['"Microsoft JhengHei UI"', 'AR PL UMing TW'],
    pictures: '/pictures/zh-Hant-TW/',
    shown: { Command2: '清除資料', Check1: '頂置', Tab1: '計算原價', SummaryOk: '確定' },
    summary: '根據您輸入的 原價:10元 折扣:5折　【折扣實際金額:5元】　得出現價為: 5元',
    announced: '折扣得出為: 8，折扣實際金額 2 元',
  },
  {
    language: 'zh-HK',
    script: HONG_KONG,
    lang: 'zh-Hant-HK',
    manifest: { href: 'manifest.zh-Hant-HK.webmanifest', name: '商品價格計算器', lang: 'zh-Hant-HK' },
    faces: ['"Microsoft JhengHei UI"', 'AR PL UMing HK'],
    pictures: '/pictures/zh-Hant-HK/',
    shown: { Command2: '清除數據', Check1: '頂置', Tab1: '計算原價', SummaryOk: '確定' },
    summary: '根據您輸入的 原價:10元 折扣:5折　【折扣實際金額:5元】　得出現價為: 5元',
    announced: '折扣得出為: 8，折扣實際金額 2 元',
  },
  { language: 'zh-CN', ...SIMPLIFIED_PAGE },
  { language: 'en-US', ...SIMPLIFIED_PAGE },
];

// The page's Chinese texts in document order, as the page shows them and as the server sent them:
// each text node, and each title, alt text, ARIA label and description.
function pageTexts() {
  const chinese = /[\u3000-\u303f\u4e00-\u9fff\uff00-\uffef]/;
  const texts = (root) => {
    const found = [];
    const walker = root.createTreeWalker(root.documentElement, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (node.nodeType === Node.TEXT_NODE) found.push(node.data);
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

const chosen = process.env.SHOP_WEB_ENGINES?.split(',') ?? Object.keys(ENGINES);
for (const engine of Object.values(ENGINES).filter(({ name }) => chosen.includes(name))) {
  describe(engine.name, { timeout: 600_000 }, () => {
    let server;
    before(async () => { server = await startServer(SITE); });
    after(() => server.close());
    for (const expected of CASES) {
      test(`${expected.language}: the page in ${['Simplified', 'Taiwan\'s', 'Hong Kong\'s'][expected.script]} script`, async () => {
        const browser = await engine.launch({ language: expected.language });
        const page = await browser.open(server.url, DESKTOP);
        try {
          assert.equal(await page.waitForCore(), 'ready');
          const { shown, served } = await page.evaluate(pageTexts);
          assert.deepEqual(shown, served.map((text) => textIn(text, expected.script)));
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
            .map(([name, ...size]) => ({ path: `${expected.pictures}${name}`, decodes: true, size })));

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
        } finally {
          await page.close();
          await browser.close();
        }
      });
    }
  });
}
