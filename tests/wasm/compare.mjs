// Runs the cases that native_cases wrote through the WebAssembly module (by core.js, as the web
// page does) and requires the native core's texts: the result and saving after each
// recomputation, and the summary sentence and its shortened form (by hash). On a difference it
// prints both sides of the first few cases that differ, and fails.
//   node compare.mjs CASES_FILE MODULE_DIR NATIVE_CASES_COMMAND...
// The native command, given "--show N", prints case N's texts.
import { readFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { pathToFileURL } from 'node:url';
import { resolve } from 'node:path';

const [casesFile, moduleDir, ...nativeCommand] = process.argv.slice(2);
const { loadCore } = await import(pathToFileURL(resolve(moduleDir, 'core.js')));
const core = await loadCore();

const bytes = new Uint8Array(readFileSync(casesFile)); // a copy of its own: aligned for Uint16Array
const view = new DataView(bytes.buffer);
let offset = 0;
const u32 = () => {
  const value = view.getUint32(offset, true);
  offset += 4;
  return value;
};
const text = () => {
  const length = u32();
  const units = new Uint16Array(bytes.buffer, offset, length);
  offset += 2 * length;
  const pieces = [];
  for (let i = 0; i < length; i += 8192) {
    pieces.push(String.fromCharCode.apply(null, units.subarray(i, i + 8192)));
  }
  return pieces.join('');
};
// FNV-1a over UTF-16 code units, as native_cases computes it.
const hash = (s) => {
  let h = 2166136261;
  for (let i = 0; i < s.length; ++i) h = Math.imul(h ^ s.charCodeAt(i), 16777619) >>> 0;
  return h;
};

// A text as a JSON string with every code unit outside printable ASCII escaped, as native_cases
// --show prints it.
const quoted = (s) =>
  `"${s.replace(/[^\x20-\x7E]|["\\]/g, (c) => `\\u${c.charCodeAt(0).toString(16).toUpperCase().padStart(4, '0')}`)}"`;

const firstField = [0, 4, 8, 12];
const fieldCount = [4, 4, 4, 3];
const count = u32();
const differing = [];
for (let n = 0; n < count; ++n) {
  const tab = u32();
  for (let i = 0; i < fieldCount[tab]; ++i) core.setField(firstField[tab] + i, text());
  core.recalc(tab);
  const module = [];
  const native = [];
  for (let i = 2; i < fieldCount[tab]; ++i) {
    module.push(core.getField(firstField[tab] + i));
    native.push(text());
  }
  const summary = core.summary(tab);
  const shown = core.shownSummary(tab);
  const same =
      module.every((t, i) => t === native[i]) && hash(summary) === u32() && hash(shown) === u32();
  if (!same) differing.push({ n, module: [...module, summary, shown] });
}

if (differing.length === 0) {
  console.log(`wasm: ${count} cases, every text as the native core writes it`);
  process.exit(0);
}
console.error(`wasm: ${differing.length} of ${count} cases differ from the native core`);
for (const { n, module } of differing.slice(0, 5)) {
  const native = execFileSync(nativeCommand[0], [...nativeCommand.slice(1), '--show', String(n)], {
    encoding: 'utf8',
  });
  console.error(`case ${n}\n  module: ${module.map(quoted).join('\n          ')}` +
                `\n  native: ${native.trimEnd().split('\n').join('\n          ')}`);
}
process.exit(1);
