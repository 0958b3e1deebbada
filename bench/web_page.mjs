// Timings and sizes of the web page in headless Chromium, against the built site served on
// 127.0.0.1 (script/web builds it): the bytes of a first visit (the service worker's storing
// included), the time from navigation to a page that computes (first and repeated visits), and
// from a key press to the new result in the page. Medians; prints a table.
// Usage: node bench/web_page.mjs [RUNS]
import { DESKTOP, launchBrowser, serveSite } from '../web/tests/browser.mjs';

const runs = Number(process.argv[2] ?? 21);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const ms = (value) => `${value.toFixed(value < 10 ? 2 : 0)} ms`;

const browser = await launchBrowser();

// Milliseconds from the start of the navigation to the core being ready.
const untilComputing = (page) => page.evaluate(() => performance.getEntriesByName('core-ready')[0].startTime);

async function firstVisit() {
  const server = await serveSite();
  const context = await browser.newContext({ viewport: DESKTOP });
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForSelector('html[data-core="ready"]');
  const ready = await untilComputing(page);
  await page.waitForFunction(() => navigator.serviceWorker.controller?.state === 'activated');
  const files = server.served();
  await context.close();
  await server.close();
  return { ready, files };
}

const first = [];
let files;
for (let run = 0; run < runs; ++run) {
  const visit = await firstVisit();
  first.push(visit.ready);
  files = visit.files;
}

// First visits again, in a tab whose browser process for the site is already running: between
// runs the site's cache, storage and service worker are cleared.
async function freshVisits() {
  const server = await serveSite();
  const context = await browser.newContext({ viewport: DESKTOP });
  const page = await context.newPage();
  const session = await context.newCDPSession(page);
  const times = [];
  for (let run = 0; run < runs; ++run) {
    await page.goto(server.url);
    await page.waitForSelector('html[data-core="ready"]');
    times.push(await untilComputing(page));
    const fromWorker = await page.evaluate(() => performance.getEntriesByType('navigation')[0].workerStart > 0);
    if (fromWorker) throw new Error('a first visit was served by the service worker');
    await page.waitForFunction(() => navigator.serviceWorker.controller?.state === 'activated');
    await session.send('Network.clearBrowserCache');
    await session.send('Storage.clearDataForOrigin', { origin: server.url.slice(0, -1), storageTypes: 'all' });
  }
  await context.close();
  await server.close();
  return times;
}
const fresh = await freshVisits();

// Repeated visits: the page from the service worker's cache.
const server = await serveSite();
const context = await browser.newContext({ viewport: DESKTOP });
const page = await context.newPage();
await page.goto(server.url);
await page.waitForFunction(() => navigator.serviceWorker.controller?.state === 'activated');
const repeated = [];
for (let run = 0; run < runs; ++run) {
  await page.reload();
  await page.waitForSelector('html[data-core="ready"]');
  repeated.push(await untilComputing(page));
}

// Key press to result: from the key event's time stamp to the end of the page's own input
// handling, which writes the result field and the saving caption.
await page.evaluate(() => {
  window.keystrokes = [];
  let pressed = 0;
  const field = document.getElementById('Text2');
  field.addEventListener('keydown', (event) => { pressed = event.timeStamp; }, true);
  field.addEventListener('input', () => window.keystrokes.push(performance.now() - pressed));
});
await page.click('#Text2');
for (let run = 0; run < Math.max(runs, 50); ++run) {
  await page.keyboard.press(run % 2 ? 'Backspace' : '7');
}
const keystrokes = await page.evaluate(() => window.keystrokes);
const discount = await page.inputValue('#Text3');
await context.close();
await server.close();
await browser.close();

const sent = files.filter((file) => file.status === 200);
const raw = sent.reduce((sum, file) => sum + file.raw, 0);
const compressed = sent.reduce((sum, file) => sum + file.compressed, 0);
console.log('First visit, every response with a body (the service worker revalidates, 304 without a body):');
for (const file of files) console.log(`  ${file.status} ${file.path.padEnd(24)} ${kb(file.raw).padStart(9)} ${kb(file.compressed).padStart(9)}`);
console.log(`| Figure | Median of ${runs} runs |`);
console.log('|---|---|');
console.log(`| Bytes of the first visit, raw / gzip | ${kb(raw)} / ${kb(compressed)} |`);
console.log(`| Navigation to a page that computes, first visit in a new browser profile | ${ms(median(first))} |`);
console.log(`| Navigation to a page that computes, first visit in a running tab | ${ms(median(fresh))} |`);
console.log(`| Navigation to a page that computes, from the service worker | ${ms(median(repeated))} |`);
console.log(`| Key press to result and saving written (${keystrokes.length} presses) | ${ms(median(keystrokes))} |`);
// Each 7 was taken back: the discount of 10 and 5 again.
if (discount !== '5') throw new Error(`the discount reads ${discount} after the key presses`);
