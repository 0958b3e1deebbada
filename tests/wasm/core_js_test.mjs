// core.js, the page's only import, over the WebAssembly module: any JavaScript string goes in and
// comes back unchanged, megabytes included; the recomputations and summaries are the core's.
//   SHOP_MODULE_DIR=build-wasm node --test tests/wasm/core_js_test.mjs
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const moduleDir = resolve(process.env.SHOP_MODULE_DIR ?? 'build-wasm');
const { loadCore, textIn, scriptForLanguage } = await import(pathToFileURL(resolve(moduleDir, 'core.js')));
const core = await loadCore();

test('texts round-trip code unit for code unit', () => {
  const texts = ['', '10', '１２．５元', 'a\uD800b', '\uDFFF', '\uDC00\uD800', '\0x\0', '😀', '\uFFFF'];
  for (const [i, text] of texts.entries()) {
    core.setField(i, text);
    assert.equal(core.getField(i), text);
  }
});

test('each tab recomputes and quotes its fields', () => {
  const cases = [
    { tab: 0, inputs: [0, '10', 1, '8'], fields: [2, '8', 3, '2'],
      summary: '根据您输入的 原价:10元 现价:8元　得出折扣为: 8折　【折扣实际钱数:2元】' },
    { tab: 1, inputs: [4, '10', 5, '3'], fields: [6, '33.33', 7, '23.33'],
      summary: '根据您输入的 现价:10元 折扣:3折　【折扣实际钱数:23.33元】　得出现原价为: 33.33元' },
    { tab: 2, inputs: [8, '99', 9, '8.5'], fields: [10, '84.15', 11, '14.85'],
      summary: '根据您输入的 原价:99元 折扣:8.5折　【折扣实际钱数:14.85元】　得出现价为: 84.15元' },
    { tab: 3, inputs: [12, '12.5', 13, '19.99'], fields: [14, '7.49'],
      summary: '根据您输入的 成本价:12.5元 销售价:19.99元　得出利润为: 7.49元' },
    // A difference of 17 significant digits below a thousandth, written through {fmt}.
    { tab: 3, inputs: [12, '1', 13, '1.0002'], fields: [14, '0'],
      summary: '根据您输入的 成本价:1元 销售价:1.0002元　得出利润为: 0元' },
  ];
  for (const c of cases) {
    for (let i = 0; i < c.inputs.length; i += 2) core.setField(c.inputs[i], c.inputs[i + 1]);
    core.recalc(c.tab);
    for (let i = 0; i < c.fields.length; i += 2) assert.equal(core.getField(c.fields[i]), c.fields[i + 1]);
    assert.equal(core.summary(c.tab), c.summary);
    assert.equal(core.shownSummary(c.tab), c.summary);
  }
});

test('the summary in each script, and in Simplified for a script the core does not know', () => {
  const simplified = '根据您输入的 原价:10元 现价:8元　得出折扣为: 8折　【折扣实际钱数:2元】';
  const traditional = '根據您輸入的　原價：10元　現價：8元　得出折扣為：8折　【折扣實際金額：2元】';
  const cases = [
    { script: undefined, summary: simplified },
    { script: 0, summary: simplified },
    { script: 1, summary: traditional },
    { script: 2, summary: traditional },
    { script: 3, summary: simplified },
    { script: -1, summary: simplified },
    { script: 2 ** 31 - 1, summary: simplified },
    { script: NaN, summary: simplified },
  ];
  core.setField(0, '10');
  core.setField(1, '8');
  core.recalc(0);
  for (const c of cases) {
    assert.equal(core.summary(0, c.script), c.summary, `script ${c.script}`);
    assert.equal(core.shownSummary(0, c.script), c.summary, `script ${c.script}`);
  }
});

// The core's summaries read alike in Taiwan and Hong Kong; the page's own texts differ where the
// regions' words do, and each script gets its own, for a locale name as for the script number.
test('Taiwan and Hong Kong each get their own words', () => {
  const cases = [
    { language: 'zh_TW.UTF-8', script: 1, texts: ['清除資料', '追蹤作者更新，贊助作者', '離線副本未能下載或儲存'] },
    { language: 'zh-HK', script: 2, texts: ['清除數據', '追蹤作者更新，打賞作者', '離線副本未能下載或保存'] },
    { language: 'zh_CN', script: 0, texts: ['清除数据', '关注作者更新，打赏作者', '离线副本未能下载或保存'] },
  ];
  const simplified = ['清除数据', '关注作者更新，打赏作者', '离线副本未能下载或保存'];
  for (const c of cases) {
    assert.equal(scriptForLanguage(c.language), c.script, c.language);
    assert.equal(core.scriptForLanguage(c.language), c.script, c.language);
    assert.deepEqual(simplified.map((text) => textIn(text, c.script)), c.texts, c.language);
  }
});

test('a failing step leaves its field as it was', () => {
  core.setField(0, '');
  core.setField(1, '5');
  core.setField(2, '8.33');
  core.recalc(0);
  assert.equal(core.getField(2), '8.33');
  assert.equal(core.getField(3), '-5');
});

test('ten megabytes in, out, and shortened in the shown summary', () => {
  const huge = '9'.repeat(10 * 1024 * 1024);
  core.setField(12, huge);
  core.setField(13, '1');
  core.setField(14, '');
  core.recalc(3);
  assert.equal(core.getField(12), huge); // beyond the double range: the step fails
  assert.equal(core.getField(14), '');
  assert.equal(core.summary(3), `根据您输入的 成本价:${huge}元 销售价:1元　得出利润为: 元`);
  assert.equal(
      core.shownSummary(3),
      `根据您输入的 成本价:${'9'.repeat(23)}…${'9'.repeat(24)}元 销售价:1元　得出利润为: 元`);
});

test('an index outside the fields or tabs changes nothing', () => {
  core.setField(12, '10');
  for (const index of [15, -1, -1000000, 2 ** 31 - 1]) {
    core.setField(index, 'x');
    assert.equal(core.getField(index), '', `field ${index}`);
  }
  core.recalc(4);
  assert.equal(core.summary(-1), '');
  assert.equal(core.getField(12), '10');
});
