// core_bench's figures from the JSON file it writes (--benchmark_out): the median CPU time of each
// benchmark in nanoseconds, by name, and how many runs each median is of.
import { readFileSync } from 'node:fs';

export function readMedians(file) {
  const medians = new Map();
  let runs = 0;
  for (const run of JSON.parse(readFileSync(file, 'utf8')).benchmarks) {
    if (run.aggregate_name !== 'median') continue;
    if (run.time_unit !== 'ns') throw new Error(`${run.name}: times in ${run.time_unit}, not ns`);
    medians.set(run.run_name, run.cpu_time);
    runs = run.repetitions;
  }
  return { medians, runs };
}

// As docs/benchmarks.md writes times: "3,571 ns".
export const ns = (value) => `${Math.round(value).toLocaleString('en-US')} ns`;
