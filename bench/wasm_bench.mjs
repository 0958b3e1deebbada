// The WebAssembly module under Node.js: its size (wasm + JS glue, raw and gzip) and the time of
// each recomputation on the same typical prices as core_bench's BM_Recalc, to set beside the
// native figures. Usage: node bench/wasm_bench.mjs [build-wasm]
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const dir = resolve(process.argv[2] ?? 'build-wasm');
const { loadCore } = await import(pathToFileURL(`${dir}/core.js`));

let raw = 0;
let gzip = 0;
for (const file of ['shop_core.wasm', 'shop_core.mjs']) {
  const bytes = readFileSync(`${dir}/${file}`);
  raw += bytes.length;
  gzip += gzipSync(bytes, { level: 9 }).length;
  console.log(`${file}: ${bytes.length} bytes, ${gzipSync(bytes, { level: 9 }).length} gzip`);
}
console.log(`module (wasm + glue): ${raw} bytes raw, ${gzip} gzip`);

const core = await loadCore();
// Field index -> text, as in core_bench.
const prices = { 0: '128', 1: '99.9', 4: '85', 5: '8.5', 8: '99', 9: '8.5', 12: '12.5', 13: '19.99' };
for (const [index, text] of Object.entries(prices)) core.setField(Number(index), text);

const names = ['RecalcDiscount', 'RecalcOriginalPrice', 'RecalcCurrentPrice', 'RecalcProfit'];
const runs = 5;
const calls = 200000;
for (let tab = 0; tab < names.length; ++tab) {
  const times = [];
  for (let run = 0; run < runs; ++run) {
    const start = process.hrtime.bigint();
    for (let i = 0; i < calls; ++i) core.recalc(tab);
    times.push(Number(process.hrtime.bigint() - start) / calls);
  }
  times.sort((a, b) => a - b);
  console.log(`${names[tab]}: ${times[runs >> 1].toFixed(0)} ns (median of ${runs} runs)`);
}
