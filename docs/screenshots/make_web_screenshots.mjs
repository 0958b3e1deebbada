// Takes the web page's screenshots for the README, in headless Chromium against the built site
// (script/web builds it; the web workflow installs Playwright): the window as designed in a
// desktop browser, and the one-column layout on a 360 × 640 phone, under each browser language
// given (zh-CN unless given; another language's files are named with it, as web-phone-zh-TW.png),
// each in the light and the dark scheme and with forced colours (web-phone-dark.png,
// web-phone-forced.png).
// Usage: node docs/screenshots/make_web_screenshots.mjs [LANGUAGE...]
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { DESKTOP, PHONE, launchBrowser, openPage, serveSite } from '../../web/tests/browser.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const server = await serveSite();
const browser = await launchBrowser();

async function typeInto(page, id, text) {
  await page.click(`#${id}`);
  await page.keyboard.press('Control+A');
  await page.keyboard.type(text);
}

// The browser's settings of each look, and what its files' names end with.
const LOOKS = [['', { colorScheme: 'light' }], ['-dark', { colorScheme: 'dark' }], ['-forced', { forcedColors: 'active' }]];
for (const locale of process.argv.length > 2 ? process.argv.slice(2) : ['zh-CN']) for (const [suffix, look] of LOOKS) {
  const named = (name) => join(here, `${name}${locale === 'zh-CN' ? '' : `-${locale}`}${suffix}.png`);
  const desktop = await openPage(browser, server.url, DESKTOP, { locale, ...look });
  await typeInto(desktop.page, 'Text2', '8');
  const window = await desktop.page.$eval('.window', (element) => {
    const box = element.getBoundingClientRect();
    return { x: box.x - 16, y: box.y - 16, width: box.width + 32, height: box.height + 32 };
  });
  await desktop.page.screenshot({ path: named('web-desktop'), clip: window });
  await desktop.context.close();

  const phone = await openPage(browser, server.url, PHONE, { locale, ...look, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await phone.page.click('#Tab2');
  await typeInto(phone.page, 'Text7', '99');
  await typeInto(phone.page, 'Text8', '8.5');
  await phone.page.evaluate(() => document.activeElement.blur());
  await phone.page.screenshot({ path: named('web-phone') });
  await phone.context.close();
}

await browser.close();
await server.close();
