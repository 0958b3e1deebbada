// Lighthouse on the built site, served locally, in the system's Chromium with Lighthouse's mobile
// settings (a mid-range phone, slow 4G, CPU slowed down 4 times). Lighthouse runs three times, and
// accessibility and best practices must score 100 in each; then once more in the dark scheme,
// where accessibility (the contrast of every text with the dark palette) and best practices must
// score 100 too. The performance score is reported, not required: it is measured in wall-clock
// time, which another program on the machine stretches at will; the run with the median
// performance gives it, as Lighthouse's own documentation advises. Prints the scores and the main
// timings and keeps the median run's report in build-web/lighthouse.json, the dark one's in
// build-web/lighthouse-dark.json.
import { execFile } from 'node:child_process';
import { readFileSync, renameSync } from 'node:fs';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { CHROMIUM, CHROMIUM_FLAGS, REPO, launchBrowser, serveSite } from './browser.mjs';

const REQUIRED = { accessibility: 100, 'best-practices': 100 };
const REPORTED = ['performance'];
const TIMINGS = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'cumulative-layout-shift', 'speed-index'];
const RUNS = 3;
const folder = join(REPO, 'build-web');

// One Lighthouse run; once more if Lighthouse itself fails, as it now and then does on a busy
// machine ("Something went wrong with recording the trace", NO_NAVSTART).
async function lighthouse(url, output, flags = [], tries = 2) {
  // Run beside the server, which answers from this process.
  const run = promisify(execFile)(process.execPath, [
    join(REPO, 'web', 'node_modules', 'lighthouse', 'cli', 'index.js'),
    url,
    `--only-categories=${[...REPORTED, ...Object.keys(REQUIRED)].join(',')}`,
    '--output=json',
    `--output-path=${output}`,
    `--chrome-flags=--headless=new ${[...CHROMIUM_FLAGS, ...flags].join(' ')}`,
    '--quiet',
  ], { env: { ...process.env, CHROME_PATH: CHROMIUM } });
  try {
    await run;
  } catch (error) {
    if (tries === 1) throw error;
    console.log(`lighthouse: run failed, once more: ${error.stderr.trim()}`);
    return lighthouse(url, output, flags, tries - 1);
  }
  return { output, ...JSON.parse(readFileSync(output, 'utf8')) };
}

// Chromium's flag for a system in dark mode, which the page's prefers-color-scheme follows.
const DARK = ['--force-dark-mode'];
const server = await serveSite();
const runs = [];
let dark;
try {
  const browser = await launchBrowser(DARK);
  const page = await browser.newPage({ colorScheme: null }); // the browser's own, as Lighthouse has it
  await page.goto(server.url);
  const followed = await page.evaluate(() => matchMedia('(prefers-color-scheme: dark)').matches
    && getComputedStyle(document.documentElement).getPropertyValue('--face').trim());
  await browser.close();
  if (followed !== '#262626') throw new Error(`${DARK} does not give the dark scheme: ${followed}`);
  for (let run = 0; run < RUNS; ++run) runs.push(await lighthouse(server.url, join(folder, `lighthouse-${run}.json`)));
  dark = await lighthouse(server.url, join(folder, 'lighthouse-dark.json'), DARK);
} finally {
  await server.close();
}
runs.sort((a, b) => a.categories.performance.score - b.categories.performance.score);
const median = runs[Math.floor(RUNS / 2)];
renameSync(median.output, join(folder, 'lighthouse.json'));

const { categories, audits } = median;
console.log(`lighthouse: performance of the ${RUNS} runs: ${runs.map((run) => Math.round(run.categories.performance.score * 100)).join(', ')}`);
for (const id of REPORTED) console.log(`lighthouse: ${categories[id].title}: ${Math.round(categories[id].score * 100)} (reported)`);
// Accessibility and best practices must pass on every run, each light one and the dark one.
let failed = false;
const schemes = [...runs.map((report, run) => [`light scheme, run ${run + 1}`, report]), ['dark scheme', dark]];
for (const [scheme, report] of schemes) {
  for (const [id, least] of Object.entries(REQUIRED)) {
    const score = Math.round(report.categories[id].score * 100);
    console.log(`lighthouse: ${report.categories[id].title}, ${scheme}: ${score} (at least ${least})`);
    if (score >= least) continue;
    failed = true;
    for (const { id: audit } of report.categories[id].auditRefs) {
      const { score: auditScore, title, displayValue } = report.audits[audit];
      if (auditScore !== null && auditScore < 1) console.log(`  ${audit}: ${title} ${displayValue ?? ''}`);
    }
  }
}
for (const id of TIMINGS) console.log(`lighthouse: ${audits[id].title}: ${audits[id].displayValue}`);
console.log(failed ? 'lighthouse: FAILED' : 'lighthouse: passed');
process.exit(failed ? 1 : 0);
