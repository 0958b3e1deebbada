// Keeps the page working without a network. The first visit stores every file of this build in a
// cache named after the app, the folder it is published in and the build; later visits are served
// from it. A new build has another name: its worker stores all of its files before it takes over,
// then drops the caches of older builds of the same app in the same folder, and only those (other
// sites and other copies of the app on the same host keep theirs). Each file is checked against
// the digest the site build wrote here, so a stale copy handed out by any cache between the
// server and the browser fails the install instead of being kept: the page never mixes files of
// two builds. Storing asks the server whether each file changed since the page loaded it, so the
// first visit downloads each file once. Where no build is stored, the pages are told why this one
// could not be.
const BUILD = { version: 'development', files: {} }; // written by the site build

const APP = 'shop-price-calculator';
const scope = self.registration.scope;
const OWN_CACHES = `${APP} ${scope} `; // a URL holds no space, so no other folder's name starts so
const CACHE = `${OWN_CACHES}${BUILD.version}`;

const base64 = (bytes) => btoa(String.fromCharCode(...new Uint8Array(bytes)));

// Why a build could not be stored, as the page names it.
class NotStored extends Error {
  constructor(path, reason) {
    super(`${path}: ${reason}`);
    this.reason = reason; // 'failed' (not downloaded) or 'changed'
  }
}

// The file at `path` as the server (or a cache in between) hands it out, if it is this build's.
// Asking whether it changed lets the browser's own cache answer for what the page has loaded.
async function fetchOfThisBuild(path) {
  const response = await fetch(new Request(path, { cache: 'no-cache' })).catch(() => null);
  if (!response?.ok) throw new NotStored(path, 'failed');
  const digest = await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer());
  if (base64(digest) !== BUILD.files[path]) throw new NotStored(path, 'changed');
  return response;
}

async function storeBuild() {
  const paths = Object.keys(BUILD.files);
  const responses = await Promise.all(paths.map(fetchOfThisBuild));
  const cache = await caches.open(CACHE);
  await Promise.all(paths.map((path, i) => cache.put(path, responses[i])));
}

self.addEventListener('install', (event) => {
  event.waitUntil(storeBuild().then(() => self.skipWaiting()).catch(async (error) => {
    await caches.delete(CACHE);
    if (!self.registration.active) {
      const pages = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
      for (const page of pages) page.postMessage({ notStored: error.reason ?? 'failed' });
    }
    throw error;
  }));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      const older = (await caches.keys()).filter((name) => name.startsWith(OWN_CACHES) && name !== CACHE);
      await Promise.all(older.map((name) => caches.delete(name)));
      await self.clients.claim();
    })(),
  );
});

// Files of this build from its cache; a page of the app is its start page.
self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || !request.url.startsWith(scope)) return;
  event.respondWith(
    caches.open(CACHE).then(async (cache) => {
      const stored = await cache.match(request.mode === 'navigate' ? scope : request, { ignoreSearch: true });
      return stored ?? fetch(request);
    }),
  );
});
