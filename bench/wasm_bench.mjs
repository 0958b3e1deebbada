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
const median = (values) => values.sort((a, b) => a - b)[values.length >> 1];
// Wall-clock and CPU time per call, as Google Benchmark reports them (the CPU time of the whole
// process, which includes Node's own threads).
for (let tab = 0; tab < names.length; ++tab) {
  const wall = [];
  const cpu = [];
  for (let run = 0; run < runs; ++run) {
    const start = process.hrtime.bigint();
    const startCpu = process.cpuUsage();
    for (let i = 0; i < calls; ++i) core.recalc(tab);
    const usedCpu = process.cpuUsage(startCpu);
    wall.push(Number(process.hrtime.bigint() - start) / calls);
    cpu.push(((usedCpu.user + usedCpu.system) * 1000) / calls);
  }
  console.log(`${names[tab]}: ${median(wall).toFixed(0)} ns, CPU ${median(cpu).toFixed(0)} ns ` +
              `(medians of ${runs} runs)`);
}
