// Lighthouse on the built site, served locally, in the system's Chromium with Lighthouse's mobile
// settings (a mid-range phone, slow 4G, CPU slowed down 4 times). Accessibility and best
// practices must score 100, performance at least 95. Prints the scores and the main timings and
// keeps the whole report in build-web/lighthouse.json.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { CHROMIUM, CHROMIUM_FLAGS, REPO, serveSite } from './browser.mjs';

const REQUIRED = { performance: 95, accessibility: 100, 'best-practices': 100 };
const TIMINGS = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'cumulative-layout-shift', 'speed-index'];
const report = join(REPO, 'build-web', 'lighthouse.json');

const server = await serveSite();
try {
  // Run beside the server, which answers from this process.
  await promisify(execFile)(process.execPath, [
    join(REPO, 'web', 'node_modules', 'lighthouse', 'cli', 'index.js'),
    server.url,
    `--only-categories=${Object.keys(REQUIRED).join(',')}`,
    '--output=json',
    `--output-path=${report}`,
    `--chrome-flags=--headless=new ${CHROMIUM_FLAGS.join(' ')}`,
    '--quiet',
  ], { env: { ...process.env, CHROME_PATH: CHROMIUM } });
} finally {
  await server.close();
}

const { categories, audits } = JSON.parse(readFileSync(report, 'utf8'));
let failed = false;
for (const [id, least] of Object.entries(REQUIRED)) {
  const score = Math.round(categories[id].score * 100);
  console.log(`lighthouse: ${categories[id].title}: ${score} (at least ${least})`);
  if (score >= least) continue;
  failed = true;
  for (const { id: audit } of categories[id].auditRefs) {
    const { score: auditScore, title, displayValue } = audits[audit];
    if (auditScore !== null && auditScore < 1) console.log(`  ${audit}: ${title} ${displayValue ?? ''}`);
  }
}
for (const id of TIMINGS) console.log(`lighthouse: ${audits[id].title}: ${audits[id].displayValue}`);
console.log(failed ? 'lighthouse: FAILED' : 'lighthouse: passed');
process.exit(failed ? 1 : 0);
