// Put before the module's own code: what emscripten 3.1.6's loader lacks to run as an ES module
// under Node.js. It calls require() and reads __dirname, which an ES module does not have, and it
// fetch()es the .wasm file from a file: address, which Node's fetch cannot; here require and
// __dirname are made from the module's own address, and fetch reads file: addresses from disk.
// In a browser or a worker nothing changes.
const nodeModule = globalThis.process?.versions?.node ? await import('node:module') : null;
const require = nodeModule?.createRequire(import.meta.url);
const __dirname = require?.('node:path').dirname(require('node:url').fileURLToPath(import.meta.url));
const fetch = !nodeModule
  ? globalThis.fetch?.bind(globalThis)
  : async (address) =>
      new Response(require('node:fs').readFileSync(new URL(address)), {
        headers: { 'Content-Type': 'application/wasm' },
      });
