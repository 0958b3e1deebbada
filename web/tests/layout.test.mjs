// The page's two layouts: the desktop window as designed (every control of the desktop
// definition at its place and size, with its text, colour and font), and one column on a phone
// that fits without sideways scrolling and has large touch targets.
import { before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { DESKTOP, PHONE, openPage, siteInBrowser } from './browser.mjs';
import { controlsOfTab, readForm1 } from './form1_ui.mjs';

const RED = 'rgb(212, 0, 0)';
const BLUE = 'rgb(0, 0, 255)';
const RESULT_LOOK = ['Text3', 'Text6', 'Text9', 'Text12', 'Label8'];
const RED_CAPTIONS = ['Label6', 'Label14', 'Label24', 'Label30'];

const site = siteInBrowser();

// Position and size of each element counted from the client area, its text and look.
function measure(page, names) {
  return page.evaluate((names) => {
    const origin = document.getElementById('Form1').getBoundingClientRect();
    return names.map((name) => {
      const element = document.getElementById(name);
      if (!element) return { name, missing: true };
      const box = element.getBoundingClientRect();
      const style = getComputedStyle(element);
      return {
        name,
        left: box.left - origin.left,
        top: box.top - origin.top,
        width: box.width,
        height: box.height,
        text: element instanceof HTMLInputElement ? element.value : element.textContent,
        color: style.color,
        font: style.fontFamily,
        size: style.fontSize,
      };
    });
  }, names);
}

describe('desktop window', () => {
  const form = readForm1();
  let page;
  before(async () => ({ page } = await openPage(site.browser, site.server.url, DESKTOP)));

  test('the client area is 303 × 281 pixels', async () => {
    const [area] = await measure(page, ['Form1']);
    assert.deepEqual([area.width, area.height], [303, 281]);
  });

  for (const tab of [0, 1, 2, 3]) {
    test(`tab ${tab}: every control at its designed place and size, with its text`, async () => {
      await page.click(`#Tab${tab}`);
      const controls = controlsOfTab(form, tab);
      for (const shown of await measure(page, controls.map((control) => control.name))) {
        const designed = form.get(shown.name);
        assert.ok(!shown.missing, `${shown.name} is on the page`);
        assert.deepEqual(
          [shown.name, shown.left, shown.top, shown.width, shown.height],
          [designed.name, designed.left, designed.top, designed.width, designed.height],
        );
        if (designed.kind !== 'QGroupBox') assert.equal(shown.text, designed.text, shown.name);
      }
      const [caption] = await measure(page, [`Tab${tab}`]);
      assert.equal(caption.text, form.get(`SSTab1Page${tab}`).windowTitle);
    });
  }

  test('the options and the author line below the tab strip', async () => {
    for (const shown of await measure(page, ['Check1', 'Check2', 'Label1'])) {
      const designed = form.get(shown.name);
      assert.deepEqual([shown.left, shown.top, shown.width, shown.height], [designed.left, designed.top, designed.width, designed.height]);
    }
    const [pin, confirm, author] = await measure(page, ['Check1', 'Check2', 'Label1']);
    assert.deepEqual([pin.text, confirm.text, author.text], ['顶置', '确认提示', '作者微信：example_id']);
    assert.equal(author.color, BLUE);
  });

  test('the tab strip spans 305 pixels and its pages end 225 pixels down', async () => {
    const [strip] = await measure(page, ['SSTab1']);
    const pageBottom = await page.$eval('.tab-frame', (frame) => frame.getBoundingClientRect().bottom -
      document.getElementById('Form1').getBoundingClientRect().top);
    assert.deepEqual([strip.left, strip.top, strip.width, pageBottom], [0, 0, 305, 225]);
  });

  test('results in red and in the Song face at 10.5 points; result captions red', async () => {
    for (const tab of [0, 1, 2, 3]) await page.click(`#Tab${tab}`);
    await page.click('#Tab0');
    await page.evaluate(() => { for (const page of document.querySelectorAll('.page')) page.hidden = false; });
    for (const shown of await measure(page, RESULT_LOOK)) {
      assert.equal(shown.color, RED, shown.name);
      assert.match(shown.font, /^"?宋体"?, SimSun/, shown.name);
      assert.equal(shown.size, '14px', shown.name);
    }
    for (const shown of await measure(page, RED_CAPTIONS)) assert.equal(shown.color, RED, shown.name);
    for (const shown of await measure(page, ['Label15', 'Label22', 'Text1', 'Label2'])) {
      assert.equal(shown.color, 'rgb(0, 0, 0)', shown.name);
    }
  });
});

describe('phone, 360 × 640', () => {
  let page;
  before(async () => ({ page } = await openPage(site.browser, site.server.url, PHONE, { isMobile: true, hasTouch: true })));

  for (const tab of [0, 1, 2, 3]) {
    test(`tab ${tab}: fits the width, touch targets at least 44 pixels, decimal keyboard`, async () => {
      await page.click(`#Tab${tab}`);
      const overflow = await page.evaluate(() => document.documentElement.scrollWidth - innerWidth);
      assert.ok(overflow <= 0, `scrolls sideways by ${overflow} pixels`);
      const targets = await page.$$eval('button, input:not([type="checkbox"]), label.option', (elements) =>
        elements.filter((element) => element.getClientRects().length > 0).map((element) => {
          const box = element.getBoundingClientRect();
          return { id: element.id, width: box.width, height: box.height, right: box.right };
        }));
      for (const target of targets) {
        assert.ok(target.width >= 44 && target.height >= 44, `${target.id}: ${target.width} × ${target.height}`);
        assert.ok(target.right <= 360, `${target.id} ends at ${target.right}`);
      }
      const keyboards = await page.$$eval(`#Page${tab} input`, (inputs) => inputs.map((input) => input.inputMode));
      assert.deepEqual(keyboards, ['decimal', 'decimal', 'decimal']);
    });
  }

  test('the tab strip stays in view when the page is scrolled', async () => {
    await page.setViewportSize({ width: 360, height: 420 });
    await page.evaluate(() => scrollTo(0, document.documentElement.scrollHeight));
    const top = await page.$eval('#SSTab1', (strip) => strip.getBoundingClientRect().top);
    assert.ok(await page.evaluate(() => scrollY) > 0, 'the page scrolls');
    assert.equal(top, 0);
    await page.click('#Tab3');
    assert.equal(await page.getAttribute('#Tab3', 'aria-selected'), 'true');
  });
});
