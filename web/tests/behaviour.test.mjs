// The page used as a person uses it: typing, the buttons, the options, the keyboard, the about
// view; and that it keeps everything on the device.
import { afterEach, beforeEach, test } from 'node:test';
import assert from 'node:assert/strict';
import { DESKTOP, openPage, siteInBrowser } from './browser.mjs';

const APPLICATION_TITLE = 'Zorvane1.3.3Plurimo';
const PIN_UNAVAILABLE = '浏览器不允许网页将窗口保持在最前，顶置不可用';
const TABS = [
  { inputs: ['Text1', 'Text2'], outputs: ['Text3', 'Label8'], calculate: 'Command1', clear: 'Command2' },
  { inputs: ['Text4', 'Text5'], outputs: ['Text6', 'Label15'], calculate: 'Command3', clear: 'Command4' },
  { inputs: ['Text7', 'Text8'], outputs: ['Text9', 'Label22'], calculate: 'Command5', clear: 'Command6' },
  { inputs: ['Text10', 'Text11'], outputs: ['Text12'], calculate: 'Command7', clear: 'Command8' },
];

const site = siteInBrowser();
let context;
let page;
let requests;
let navigations;
let refused;
let problems;
// Watched from before the first byte of each load: every request of the context (the page's and
// its worker's), the page's own navigations, what a security policy refused, and the console.
beforeEach(async () => {
  requests = [];
  navigations = [];
  refused = [];
  problems = [];
  ({ context, page } = await openPage(site.browser, site.server.url, DESKTOP, {}, async (context, page) => {
    context.on('request', (request) => {
      requests.push(request.url());
      if (request.isNavigationRequest() && request.frame() === page.mainFrame()) navigations.push(request.url());
    });
    await context.exposeFunction('noteRefused', (refusal) => refused.push(refusal));
    await context.addInitScript(() => addEventListener('securitypolicyviolation',
      (event) => window.noteRefused(`${event.effectiveDirective} ${event.blockedURI}`)));
    page.on('console', (message) => message.type() === 'error' && problems.push(message.text()));
    page.on('pageerror', (error) => problems.push(error.message));
  }));
});
afterEach(async () => {
  await context.close();
  assert.deepEqual(problems, [], 'no errors in the page');
});

// Replaces a field's text from the keyboard, as a person does.
async function type(id, text) {
  await page.click(`#${id}`);
  await page.keyboard.press('Control+A');
  if (text === '') await page.keyboard.press('Delete');
  else await page.keyboard.type(text);
}
const texts = (ids) => page.evaluate((ids) => ids.map((id) => {
  const field = document.getElementById(id);
  return field instanceof HTMLInputElement ? field.value : field.textContent;
}), ids);

test('at start: the inputs hold their defaults, results are empty, focus on the tab strip', async () => {
  const all = TABS.flatMap((tab) => [...tab.inputs, ...tab.outputs]);
  assert.deepEqual(await texts(all), ['10', '5', '', '', '10', '5', '', '', '10', '5', '', '', '10', '20', '']);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'Tab0');
  assert.deepEqual(await page.$$eval('input[type="checkbox"]', (boxes) => boxes.map((box) => box.checked)), [false, false]);
});

test('each tab computes while the inputs are typed', async () => {
  const cases = [
    { tab: 0, typed: ['10', '8'], shown: ['8', '2'] },
    { tab: 1, typed: ['10', '3'], shown: ['33.33', '23.33'] },
    { tab: 2, typed: ['99', '8.5'], shown: ['84.15', '14.85'] },
    { tab: 3, typed: ['12.5', '19.99'], shown: ['7.49'] },
    { tab: 0, typed: ['１０', '８'], shown: ['8', '2'] },
    { tab: 3, typed: ['１２．５', '１９．９９'], shown: ['7.49'] },
    { tab: 3, typed: ['10元', ''], shown: ['-10'] },
  ];
  for (const { tab, typed, shown } of cases) {
    await page.click(`#Tab${tab}`);
    await type(TABS[tab].inputs[0], typed[0]);
    await type(TABS[tab].inputs[1], typed[1]);
    assert.deepEqual(await texts(TABS[tab].outputs), shown, `tab ${tab}: ${typed}`);
  }
  assert.deepEqual(await texts(['Text1', 'Text2', 'Text4', 'Text5']), ['１０', '８', '10', '3'], 'other tabs keep their texts');
});

test('Calculate without 确认提示 computes and shows nothing', async () => {
  await page.click('#Command1');
  assert.deepEqual(await texts(['Text3', 'Label8']), ['5', '5']);
  assert.equal(await page.$eval('#Summary', (dialog) => dialog.open), false);
});

test('Calculate with 确认提示 shows the summary in a modal message with 确定', async () => {
  await page.click('#Check2');
  const sentences = [
    '根据您输入的 原价:10元 现价:5元　得出折扣为: 5折　【折扣实际钱数:5元】',
    '根据您输入的 现价:10元 折扣:5折　【折扣实际钱数:10元】　得出现原价为: 20元',
    '根据您输入的 原价:10元 折扣:5折　【折扣实际钱数:5元】　得出现价为: 5元',
    '根据您输入的 成本价:10元 销售价:20元　得出利润为: 10元',
  ];
  for (const [tab, sentence] of sentences.entries()) {
    await page.click(`#Tab${tab}`);
    await page.click(`#${TABS[tab].calculate}`);
    assert.equal(await page.$eval('#Summary', (dialog) => dialog.matches(':modal')), true);
    assert.equal(await page.textContent('#SummaryTitle'), APPLICATION_TITLE);
    assert.equal(await page.textContent('#SummaryText'), sentence);
    assert.equal(await page.evaluate(() => document.activeElement.textContent), '确定');
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('#Summary', (dialog) => dialog.open), false);
  }
  await page.click('#Command8');
  await page.click('#Command7');
  assert.equal(await page.textContent('#SummaryText'), '根据您输入的 成本价:元 销售价:元　得出利润为: 0元');
  await page.click('#SummaryOk');
});

test('清除数据 empties the tab and nothing else, and shows no message', async () => {
  await page.click('#Check2');
  await type('Text2', '8');
  await page.click('#Tab3');
  await type('Text11', '25');
  await page.click('#Command8');
  assert.deepEqual(await texts(['Text10', 'Text11', 'Text12']), ['', '', '']);
  assert.equal(await page.$eval('#Summary', (dialog) => dialog.open), false);
  assert.deepEqual(await texts(['Text1', 'Text2', 'Text3', 'Label8']), ['10', '8', '8', '2']);
  await page.click('#Tab0');
  await page.click('#Command2');
  assert.deepEqual(await texts(['Text1', 'Text2', 'Text3', 'Label8']), ['', '', '', '']);
});

// The browser's own text field takes seconds to take in and draw 10 MB (Chromium: about 1.5 s per
// MB). The page's work stays well below that: a recomputation reads the ten-million-digit number
// in a few hundred milliseconds (WebAssembly), bounded in processor time of the page's main
// thread, which a busy machine does not stretch. A key press in the other field does no more: it
// hands the core that field's text alone, counted in code units.
// The browser's own work on the paste takes minutes on a busy machine: the time limits only stop a
// test that hangs.
test('a 10 MB paste: the page stays responsive and the summary shows the text shortened', { timeout: 1_800_000 }, async () => {
  page.setDefaultTimeout(1_500_000);
  const session = await context.newCDPSession(page);
  await session.send('Performance.enable');
  const processorMs = async (action) => {
    const threadTime = async () => (await session.send('Performance.getMetrics')).metrics
      .find((metric) => metric.name === 'ThreadTime').value * 1000;
    const before = await threadTime();
    await action();
    return (await threadTime()) - before;
  };
  const pasted = `10${'0'.repeat(10 * 1024 * 1024 - 2)}`;
  await page.click('#Tab2');
  // The text is set by script and drawn before the measurement: taking in and drawing 10 MB is the
  // browser's own work (seconds of processor time in Chromium), not the page's.
  await page.$eval('#Text7', (field, text) => { field.value = text; }, pasted);
  await page.evaluate(() => new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn))));
  const recalc = await processorMs(() => page.$eval('#Text7', (field) => field.dispatchEvent(new Event('input'))));
  console.log(`# 10 MB: the recomputation took ${recalc.toFixed(0)} ms of processor time`);
  assert.ok(recalc < 2000, `the recomputation over 10 MB took ${recalc} ms of processor time`);
  await type('Text8', '8');
  // The text a keystroke in the other field hands to the core: core.js copies a text into the
  // core's memory one code unit at a time (charCodeAt), so the units read are the text handed in.
  // The 10 MB already there must not be handed in again.
  let handedIn;
  const keystroke = await processorMs(async () => {
    handedIn = await page.$eval('#Text8', (field) => {
      const read = String.prototype.charCodeAt;
      let units = 0;
      String.prototype.charCodeAt = function counted(...at) {
        units += 1;
        return read.apply(this, at);
      };
      try {
        field.value = '9';
        field.dispatchEvent(new Event('input'));
      } finally {
        String.prototype.charCodeAt = read;
      }
      return units;
    });
  });
  console.log(`# 10 MB: a keystroke in the other field took ${keystroke.toFixed(0)} ms of processor time, `
    + `and handed ${handedIn} code units to the core`);
  assert.ok(handedIn < 1000, `a keystroke in the other field handed ${handedIn} code units of text to the core`);
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  await page.evaluate((text) => navigator.clipboard.writeText(text), pasted);
  await page.click('#Text7');
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Control+V');
  assert.equal(await page.$eval('#Text7', (field) => field.value.length), pasted.length);
  await page.click('#Check2');
  await page.click('#Command5');
  const shown = await page.textContent('#SummaryText');
  // A number of ten million digits is beyond any double: the steps fail and leave the result
  // field and the saving caption empty. The field shows 48 characters of its text.
  assert.equal(shown, `根据您输入的 原价:1${'0'.repeat(22)}…${'0'.repeat(24)}元 折扣:9折　【折扣实际钱数:元】　得出现价为: 元`);
  await page.keyboard.press('Control+C');
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  assert.equal(copied, shown.replace(/10+…0+/, pasted), 'Ctrl+C copies the whole sentence');
  await page.keyboard.press('Escape');
  assert.equal(await page.$eval('#Summary', (dialog) => dialog.open), false);
});

test('顶置 is shown disabled and says why', async () => {
  assert.equal(await page.isDisabled('#Pin'), true);
  assert.equal(await page.getAttribute('#Check1', 'title'), PIN_UNAVAILABLE);
  const description = await page.evaluate(() => {
    const pin = document.getElementById('Pin');
    return document.getElementById(pin.getAttribute('aria-describedby')).textContent;
  });
  assert.equal(description, PIN_UNAVAILABLE);
});

test('every field has its caption as its name', async () => {
  const captions = {
    Text1: '原价:', Text2: '现价:', Text3: '折扣得出为:', Text4: '现价:', Text5: '折扣:', Text6: '原价得出为:',
    Text7: '原价:', Text8: '折扣:', Text9: '现价得出为:', Text10: '成本价:', Text11: '销售价:', Text12: '得出利润:',
  };
  for (const [tab, { inputs, outputs }] of TABS.entries()) {
    await page.click(`#Tab${tab}`);
    for (const id of [...inputs, outputs[0]]) {
      assert.equal(await page.getByRole('textbox', { name: captions[id], exact: true }).getAttribute('id'), id);
    }
  }
  assert.equal(await page.getByRole('checkbox', { name: '确认提示' }).getAttribute('id'), 'Confirm');
});

test('the Tab key goes through the controls in the desktop order', async () => {
  const orders = [
    ['Tab0', 'Text1', 'Text2', 'Text3', 'Command1', 'Command2', 'Confirm', 'Label1'],
    ['Tab1', 'Command3', 'Command4', 'Text4', 'Text5', 'Text6', 'Confirm', 'Label1'],
    ['Tab2', 'Command5', 'Command6', 'Text7', 'Text8', 'Text9', 'Confirm', 'Label1'],
    ['Tab3', 'Command7', 'Command8', 'Text10', 'Text11', 'Text12', 'Confirm', 'Label1'],
  ];
  for (const [tab, order] of orders.entries()) {
    await page.click(`#Tab${tab}`);
    const visited = [];
    for (const _ of order) {
      visited.push(await page.evaluate(() => document.activeElement.id));
      await page.keyboard.press('Tab');
    }
    assert.deepEqual(visited, order);
  }
});

test('Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn, Ctrl+PgUp and the arrow keys change tabs', async () => {
  const selected = () => page.$eval('[aria-selected="true"]', (tab) => tab.id);
  await page.click('#Text2');
  const keys = [
    ['Control+Tab', 'Tab1'], ['Control+PageDown', 'Tab2'], ['Control+Shift+Tab', 'Tab1'],
    ['Control+PageUp', 'Tab0'], ['Control+Shift+Tab', 'Tab3'], ['ArrowRight', 'Tab0'], ['ArrowLeft', 'Tab3'],
    ['Home', 'Tab0'], ['End', 'Tab3'],
  ];
  for (const [key, tab] of keys) {
    await page.keyboard.press(key);
    assert.equal(await selected(), tab, key);
    assert.equal(await page.evaluate(() => document.activeElement.id), tab, `focus after ${key}`);
  }
  assert.equal(await page.isVisible('#Text10'), true);
  assert.equal(await page.isVisible('#Text1'), false);
});

test('the author line opens the about view with the two pictures', async () => {
  await page.click('#Label1');
  assert.equal(await page.$eval('#About', (dialog) => dialog.matches(':modal')), true);
  assert.equal(await page.textContent('#AboutTitle'), '关注作者更新，打赏作者');
  await page.waitForFunction(() => [...document.images].filter((image) => image.closest('#About'))
    .every((image) => image.complete && image.naturalWidth > 0));
  const sizes = await page.$$eval('#About img', (images) => images.map((image) => [image.naturalWidth, image.naturalHeight]));
  assert.deepEqual(sizes, [[300, 300], [381, 260]]);
  await page.click('#AboutClose');
  assert.equal(await page.$eval('#About', (dialog) => dialog.open), false);
});

test('nothing leaves the device: only the page\'s own files, no cookies, no storage', async () => {
  await type('Text2', '7');
  await page.click('#Label1');
  await page.click('#AboutClose');
  await page.reload();
  await page.waitForSelector('html[data-core="ready"]');
  // Once the worker has stored the build, the last of the page's own requests.
  await page.evaluate(async () => { await navigator.serviceWorker.ready; });
  assert.deepEqual(navigations, [site.server.url, site.server.url], 'both loads watched from their first byte');
  assert.deepEqual(requests.filter((url) => !url.startsWith(site.server.url)), [], 'requests leaving the device');
  assert.deepEqual(refused, [], 'requests that a security policy refused');
  const stored = await page.evaluate(async () => ({
    cookies: document.cookie,
    local: localStorage.length,
    session: sessionStorage.length,
    databases: (await indexedDB.databases()).length,
  }));
  assert.deepEqual(stored, { cookies: '', local: 0, session: 0, databases: 0 });

  // The page's own policy (its meta element), as the browser enforces it: a request and a picture
  // for the same server under another name, in a tab of their own, are refused by it.
  const policy = await page.getAttribute('meta[http-equiv="Content-Security-Policy"]', 'content');
  assert.match(policy, /default-src 'self'; script-src 'self' 'wasm-unsafe-eval' 'sha256-[\w+/]+=';/);
  const probe = await context.newPage();
  await probe.goto(site.server.url);
  const elsewhere = site.server.url.replace('127.0.0.1', 'localhost');
  const enforced = await probe.evaluate(async (elsewhere) => {
    const seen = [];
    document.addEventListener('securitypolicyviolation', (event) => seen.push([event.originalPolicy, event.effectiveDirective]));
    await fetch(elsewhere).catch(() => {});
    const picture = new Image();
    picture.src = `${elsewhere}icons/icon-32.png`;
    await picture.decode().catch(() => {});
    await new Promise((later) => setTimeout(later, 100)); // the reports are queued as tasks
    return seen;
  }, elsewhere);
  assert.deepEqual(enforced.filter(([violated]) => violated === policy).map(([, directive]) => directive).sort(),
    ['connect-src', 'img-src'], 'what the page\'s own policy refused');
  await probe.close();
});
