// Timings and sizes of the web page in each browser engine (Chromium, Firefox ESR, WebKitGTK),
// against the built site served on 127.0.0.1 (script/web builds it): the bytes of a first visit
// (the service worker's storing included); first paint, and navigation to a page that computes, on
// a first visit in a running browser and in a newly started one (a new profile); and a key press to
// the new result in the page. Beside each navigation, a blank page's in the same browser and the
// same run (its first paint, its load event): the page's time is given as a ratio to it, which
// shows what is the browser's own cost, and held against the targets below. Medians; prints a
// Markdown table and the machine it ran on.
// Usage: node bench/web_page.mjs [RUNS] [ENGINE...]
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { cpus, loadavg, tmpdir } from 'node:os';
import { join } from 'node:path';
import { DESKTOP, SITE } from '../web/tests/browser.mjs';
import { ENGINES } from '../web/tests/engines.mjs';
import { startServer } from '../web/tools/serve.mjs';

// What the page should reach: first paint and a computing page as ratios to a blank page's, a
// key press to its result in milliseconds (one frame at 60 Hz).
const TARGETS = { paint: 1.5, computing: 2, key: 16 };

const [runsArgument, ...chosen] = process.argv.slice(2);
const runs = Number(runsArgument ?? 11);
const engines = chosen.length ? chosen.map((name) => ENGINES[name]) : Object.values(ENGINES);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const ms = (value) => `${value.toFixed(value < 10 ? 2 : 0)} ms`;
const loadBefore = loadavg()[0];

// The site with a blank page beside it: a line of text, so that it has a first paint.
const folder = mkdtempSync(join(tmpdir(), 'shop-web-bench-'));
cpSync(SITE, folder, { recursive: true });
writeFileSync(join(folder, 'blank.html'), '<!doctype html><html lang="zh-CN"><title>blank</title><p>blank</p></html>\n');

// First paint: the first that shows content (the one paint entry that all three engines give).
const paint = () => performance.getEntriesByName('first-contentful-paint')[0]?.startTime;
const untilComputing = (page) => page.waitFor(() => performance.getEntriesByName('core-ready')[0]?.startTime);
const untilLoaded = (page) => page.waitFor(() => performance.getEntriesByType('navigation')[0]?.loadEventEnd);

// Each navigation goes to a server of its own, so to an origin the browser has not seen: a first
// visit, with nothing in its caches.
async function firstVisit(page, path, until) {
  const server = await startServer(folder);
  await page.goto(`${server.url}${path}`);
  const time = await until(page);
  const painted = await page.waitFor(paint);
  if (path === '') await page.waitForWorker(300_000);
  await server.close();
  return { time, painted, files: server.served() };
}

async function measure(engine) {
  const figures = { blankRunning: [], running: [], blankPaint: [], paint: [], blankNew: [], fresh: [], keys: [] };
  // A newly started browser: its first navigation.
  for (let run = 0; run < runs; ++run) {
    for (const [path, until, into] of [['blank.html', untilLoaded, figures.blankNew], ['', untilComputing, figures.fresh]]) {
      const browser = await engine.launch();
      const server = await startServer(folder);
      const page = await browser.open(`${server.url}${path}`, DESKTOP);
      into.push(await until(page));
      await page.close();
      await browser.close();
      await server.close();
    }
  }
  const browser = await engine.launch();
  const blank = await startServer(folder);
  const page = await browser.open(`${blank.url}blank.html`, DESKTOP);
  await blank.close();
  for (let run = 0; run < runs; ++run) {
    const blankVisit = await firstVisit(page, 'blank.html', untilLoaded);
    figures.blankRunning.push(blankVisit.time);
    figures.blankPaint.push(blankVisit.painted);
    const visit = await firstVisit(page, '', untilComputing);
    figures.running.push(visit.time);
    figures.paint.push(visit.painted);
    figures.files = visit.files;
  }
  // Key press to result: from the key event's time stamp to the end of the page's own input
  // handling, which writes the result field and the saving caption.
  const server = await startServer(folder);
  await page.goto(server.url);
  await page.waitForCore();
  await page.evaluate(() => {
    window.keystrokes = [];
    let pressed = 0;
    const field = document.getElementById('Text2');
    field.addEventListener('keydown', (event) => { pressed = event.timeStamp; }, true);
    field.addEventListener('input', () => window.keystrokes.push(performance.now() - pressed));
  });
  await page.click('#Text2'); // the caret after the 5
  for (let run = 0; run < Math.max(runs, 50); ++run) await page.press(run % 2 ? 'Backspace' : '7');
  figures.keys = await page.evaluate(() => window.keystrokes);
  const discount = await page.evaluate(() => document.getElementById('Text3').value);
  await page.close();
  await browser.close();
  await server.close();
  return { version: browser.version, discount, ...figures };
}

const results = [];
try {
  for (const engine of engines) results.push({ engine: engine.name, ...(await measure(engine)) });
} finally {
  rmSync(folder, { recursive: true, force: true });
}
// Each 7 was taken back: the discount of 10 and 5 again.
for (const { engine, discount } of results) {
  if (discount !== '5') throw new Error(`${engine}: the discount reads ${discount} after the key presses`);
}

const verdict = (met) => (met ? 'within' : 'over');
const ratio = (page, blank, target) => {
  const times = median(page) / median(blank);
  const against = target ? `, ${verdict(times <= target)} ${target} ×` : '';
  return `${ms(median(page))} (${times.toFixed(2)} × blank ${ms(median(blank))}${against})`;
};
console.log(`| Figure, median of ${runs} runs | ${results.map((result) => `${result.engine} ${result.version}`).join(' | ')} |`);
console.log(`|---|${results.map(() => '---|').join('')}`);
const row = (title, cell) => console.log(`| ${title} | ${results.map(cell).join(' | ')} |`);
row('Bytes of the first visit, raw / gzip', ({ files }) => {
  const sent = files.filter((file) => file.status === 200);
  return `${kb(sent.reduce((sum, file) => sum + file.raw, 0))} / ${kb(sent.reduce((sum, file) => sum + file.compressed, 0))}`;
});
row('First paint, first visit in a running browser', (result) => ratio(result.paint, result.blankPaint, TARGETS.paint));
row('Navigation to a page that computes, first visit in a running browser',
  (result) => ratio(result.running, result.blankRunning, TARGETS.computing));
row('Navigation to a page that computes, first visit in a newly started browser', (result) => ratio(result.fresh, result.blankNew));
row(`Key press to result and saving written (${Math.max(runs, 50) / 2} presses of each key)`,
  (result) => `${ms(median(result.keys))} (${verdict(median(result.keys) <= TARGETS.key)} ${TARGETS.key} ms)`);
const cpu = readFileSync('/proc/cpuinfo', 'utf8').match(/^model name\s*:\s*(.*)$/m)?.[1] ?? cpus()[0].model;
console.log(`\nMeasured on ${cpu}, ${cpus().length} cores, load ${loadBefore.toFixed(2)} to ${loadavg()[0].toFixed(2)}, `
  + `${new Date().toISOString().slice(0, 10)}.`);
