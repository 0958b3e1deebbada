// core_bench's figures as docs/benchmarks.md shows them: each operation beside its standard-library
// baseline, or the portable conversions beside the standard library's, and the recomputations.
// Usage: node bench/core_figures.mjs CORE_BENCH_JSON
import { ns, readMedians } from './core_medians.mjs';

// The operation's label and benchmark, then its baseline's, where it has one.
const rows = [
  ['`ParseNumber` (8 texts)', 'BM_ParseNumber', '`std::from_chars` on ASCII', 'BM_Baseline_FromChars'],
  ['`NumberToText` (8 numbers)', 'BM_NumberToText', '`std::to_chars`, 15 digits', 'BM_Baseline_ToChars15'],
  ['`FormatResult` (8 texts)', 'BM_FormatResult', '`from_chars` + `to_chars` fixed 2',
   'BM_Baseline_FromCharsToCharsFixed2'],
  ['`NumberToText` through fast_float and {fmt} (WebAssembly)', 'BM_NumberToText_Portable',
   '`NumberToText` through `std::to_chars`', 'BM_NumberToText'],
  ['`FormatResult` through fast_float and {fmt}', 'BM_FormatResult_Portable',
   '`FormatResult` through `<charconv>`', 'BM_FormatResult'],
  ['`RecalcDiscount`', 'BM_RecalcDiscount'],
  ['`RecalcOriginalPrice`', 'BM_RecalcOriginalPrice'],
  ['`RecalcCurrentPrice`', 'BM_RecalcCurrentPrice'],
  ['`RecalcProfit`', 'BM_RecalcProfit'],
];

const { medians, runs } = readMedians(process.argv[2]);
console.log('**The calculation core** (`bench/core_bench`): CPU time per call on 8 typical prices, ' +
            `or per recomputation, medians of ${runs} runs.`);
console.log();
console.log('| Operation | Time | Standard-library baseline on the same numbers | Ratio |');
console.log('|---|---|---|---|');
for (const [label, name, baselineLabel, baseline] of rows) {
  if (!medians.has(name)) continue; // left out by a --benchmark_filter
  const time = medians.get(name);
  const reference = medians.get(baseline);
  const beside = reference === undefined
    ? ' | '
    : `${baselineLabel}: ${ns(reference)} | ${(time / reference).toFixed(2)}`;
  console.log(`| ${label} | ${ns(time)} | ${beside} |`);
}
