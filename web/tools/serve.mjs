// A small static file server for the built site, on 127.0.0.1 only: the right content types
// (the browser compiles WebAssembly while loading it only when served as application/wasm), the
// page's Content-Security-Policy as a header, and gzip where the browser takes it.
// Usage: node web/tools/serve.mjs SITE_FOLDER [PORT]
import { createServer } from 'node:http';
import { readFileSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';
import { createHash } from 'node:crypto';
import { pathToFileURL } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
};
const COMPRESSED = new Set(['.html', '.css', '.js', '.mjs', '.wasm', '.webmanifest', '.json']);

// A page's own policy, read from its meta element, which holds the digests of its inline script
// and style, and what only a header can say.
export function contentSecurityPolicy(html) {
  const meta = String(html).match(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/);
  return `${meta?.[1] ?? "default-src 'self'"}; frame-ancestors 'none'`;
}

const COMMON_HEADERS = {
  'X-Content-Type-Options': 'nosniff',
  'Referrer-Policy': 'no-referrer',
  'Cross-Origin-Opener-Policy': 'same-origin',
  // Always asks whether a file changed, so that a new build is seen on the next visit.
  'Cache-Control': 'no-cache',
};

// Each content's gzip by its digest, made once, as a static server keeps it: compressing anew for
// every request holds up the pages of a busy machine, and a benchmark's timings with them.
const gzipped = new Map();

// Serves `root` until close() is called; port 0 takes a free port; `types` replaces content types
// by extension; a test's `held(path)` may return a promise that the answer waits for; `extra`
// headers go with every answer. served() lists what was sent: each file's path, status, content
// type, and body bytes before and after compression.
export function startServer(folder, port = 0, types = {}, held = () => undefined, extra = {}) {
  const root = resolve(folder);
  // The other files go with the policy of the page at the top of the folder.
  let rootPolicy;
  try {
    rootPolicy = contentSecurityPolicy(readFileSync(join(root, 'index.html')));
  } catch {
    rootPolicy = contentSecurityPolicy(''); // a host whose copies are in folders of its own
  }
  const sent = [];
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://localhost').pathname;
    await held(path);
    let file;
    let body;
    try {
      const name = decodeURIComponent(path);
      file = join(root, normalize(name.endsWith('/') ? `${name}index.html` : name));
      if (!file.startsWith(root + sep) || !['GET', 'HEAD'].includes(request.method)) throw new Error();
      body = await readFile(file);
    } catch {
      response.writeHead(404, { ...COMMON_HEADERS, ...extra, 'Content-Type': 'text/plain; charset=utf-8' });
      response.end('Not found');
      return;
    }
    const type = extname(file);
    const policy = type === '.html' ? contentSecurityPolicy(body) : rootPolicy;
    const HEADERS = { ...COMMON_HEADERS, 'Content-Security-Policy': policy, ...extra };
    const gzip = COMPRESSED.has(type) && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '');
    const digest = createHash('sha256').update(body).digest('base64url').slice(0, 22);
    const etag = `"${digest}${gzip ? '-gzip' : ''}"`;
    const headers = { ...HEADERS, 'Content-Type': types[type] ?? TYPES[type] ?? 'application/octet-stream', ETag: etag };
    if (request.headers['if-none-match'] === etag) {
      sent.push({ path, status: 304, type: headers['Content-Type'], raw: 0, compressed: 0 });
      response.writeHead(304, headers);
      response.end();
      return;
    }
    const raw = body.length;
    if (gzip) {
      if (!gzipped.has(digest)) gzipped.set(digest, gzipSync(body));
      body = gzipped.get(digest);
      headers['Content-Encoding'] = 'gzip';
      headers.Vary = [headers.Vary, 'Accept-Encoding'].filter(Boolean).join(', ');
    }
    headers['Content-Length'] = body.length;
    sent.push({ path, status: 200, type: headers['Content-Type'], raw, compressed: body.length });
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  return new Promise((listening) => {
    server.listen(port, '127.0.0.1', () => {
      listening({
        url: `http://127.0.0.1:${server.address().port}/`,
        served: () => [...sent],
        close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
      });
    });
  });
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [root, port = '8080'] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node web/tools/serve.mjs SITE_FOLDER [PORT]');
    process.exit(2);
  }
  const { url } = await startServer(root, Number(port));
  console.log(`Serving ${root} at ${url} (Ctrl+C stops)`);
}
