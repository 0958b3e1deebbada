// Keeps the page working without a network, each page with the files of the one build it came from.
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

// Where no build is stored yet, the pages are told why this one could not be: they cannot be used
// offline. An older build that is stored keeps working.
self.addEventListener('install', (event) => {
  event.waitUntil(storeBuild().catch(async (error) => {
    await caches.delete(CACHE);
    if (!self.registration.active) {
      // Of the origin's pages, those in this folder: another copy of the app keeps its own worker.
      const pages = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
      for (const page of pages.filter(({ url }) => url.startsWith(scope))) {
        page.postMessage({ notStored: error.reason ?? 'failed' });
      }
    }
    throw error;
  }));
});

// Activation waits until no page of the older build is open, so its caches are no longer used.
self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      const older = (await caches.keys()).filter((name) => name.startsWith(OWN_CACHES) && name !== CACHE);
      await Promise.all(older.map((name) => caches.delete(name)));
    })(),
  );
});

// Files of this build from its cache; a page of the app is its start page. Looked up without
// opening the cache: in Chromium, a navigation just as a newer build activated could wait for good
// while the newer build deleted a cache that this worker had open.
self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || !request.url.startsWith(scope)) return;
  event.respondWith(
    caches.match(request.mode === 'navigate' ? scope : request, { cacheName: CACHE, ignoreSearch: true })
      .then((stored) => stored ?? fetch(request)),
  );
});
