// The WebAssembly module under Node.js: its size (wasm + JS glue, raw and gzip, and the wrapper
// core.js) and the CPU time of each recomputation on the same typical prices as core_bench's
// BM_Recalc, beside the native core's from core_bench's JSON file of the same run. Prints the
// benchmarks page's lines and table. Usage: node bench/wasm_bench.mjs BUILD_WASM CORE_BENCH_JSON
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { ns, readMedians } from './core_medians.mjs';

const [buildArgument, coreBenchJson] = process.argv.slice(2);
const dir = resolve(buildArgument);
const native = readMedians(coreBenchJson).medians;
const { loadCore } = await import(pathToFileURL(`${dir}/core.js`));

const size = (file) => readFileSync(`${dir}/${file}`).length;
const gzipped = (file) => gzipSync(readFileSync(`${dir}/${file}`), { level: 9 }).length;
const bytes = (count) => `${count.toLocaleString('en-US')} bytes`;
const wasm = size('shop_core.wasm');
const glue = size('shop_core.mjs');

const core = await loadCore();
// Field index -> text, as in core_bench.
const prices = { 0: '128', 1: '99.9', 4: '85', 5: '8.5', 8: '99', 9: '8.5', 12: '12.5', 13: '19.99' };
for (const [index, text] of Object.entries(prices)) core.setField(Number(index), text);

const names = ['RecalcDiscount', 'RecalcOriginalPrice', 'RecalcCurrentPrice', 'RecalcProfit'];
const runs = 5;
const calls = 200000;
const median = (values) => values.sort((a, b) => a - b)[values.length >> 1];
// CPU time per call, as Google Benchmark reports it (the CPU time of the whole process, which
// includes Node's own threads).
const rows = names.map((name, tab) => {
  const nativeTime = native.get(`BM_${name}`);
  if (nativeTime === undefined) throw new Error(`core_bench's figures hold no BM_${name}`);
  const cpu = [];
  for (let run = 0; run < runs; ++run) {
    const startCpu = process.cpuUsage();
    for (let i = 0; i < calls; ++i) core.recalc(tab);
    const usedCpu = process.cpuUsage(startCpu);
    cpu.push(((usedCpu.user + usedCpu.system) * 1000) / calls);
  }
  const time = median(cpu);
  return `| \`${name}\` | ${ns(nativeTime)} | ${ns(time)} | ${(time / nativeTime).toFixed(2)} |`;
});

console.log(`**The WebAssembly module** (\`bench/wasm_bench.mjs\`, Node.js ${process.versions.node}): ` +
            `\`shop_core.wasm\` ${bytes(wasm)} and its JavaScript glue \`shop_core.mjs\` ${bytes(glue)}, ` +
            `together ${bytes(wasm + glue)} (${bytes(gzipped('shop_core.wasm') + gzipped('shop_core.mjs'))} gzipped), ` +
            `and \`core.js\` ${(size('core.js') / 1024).toFixed(1)} KB. CPU time per recomputation on the ` +
            `prices above, medians of ${runs} runs, beside the native core's:`);
console.log();
console.log('| Recomputation | Native | WebAssembly in Node.js | Ratio |');
console.log('|---|---|---|---|');
for (const row of rows) console.log(row);
