// Keeps the page working without a network, each page with the files of the one build it came from.
const BUILD = { version: 'development', files: {} }; // written by the site build

const APP = 'shop-price-calculator';
const scope = self.registration.scope;
const OWN_CACHES = `${APP} ${scope} `; // a URL holds no space, so no other folder's name starts so
const CACHE = `${OWN_CACHES}${BUILD.version}`;

const base64 = (bytes) => btoa(String.fromCharCode(...new Uint8Array(bytes)));

// Why a build could not be stored, as the page names it.
class NotStored extends Error {
  constructor(path, reason, cause) {
    super(`${path}: ${reason}`, { cause });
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

// Stores the build whole. Its cache may be there already, made by an earlier install of the same
// build (the active one, on a rollback): that one is not this install's to remove, and gets only
// the same files again. A cache that this install made goes again if storing fails.
async function storeBuild() {
  const paths = Object.keys(BUILD.files);
  const responses = await Promise.all(paths.map(fetchOfThisBuild));
  const made = !(await caches.has(CACHE));
  try {
    const cache = await caches.open(CACHE);
    await Promise.all(paths.map((path, i) => cache.put(path, responses[i])));
  } catch (error) {
    if (made) await caches.delete(CACHE);
    throw new NotStored('cache', 'failed', error);
  }
}

// The pages of this copy of the app: those whose folder is the worker's scope. Another copy in a
// folder within it (/app/v2/ in /app/) has its own worker.
const ownPages = async () => (await self.clients.matchAll({ type: 'window', includeUncontrolled: true }))
  .filter(({ url }) => new URL('.', url).href === scope);

// Where no build is stored yet, the pages are told why this one could not be: they cannot be used
// offline. An older build that is stored keeps working.
self.addEventListener('install', (event) => {
  event.waitUntil(storeBuild().catch(async (error) => {
    if (!self.registration.active) {
      for (const page of await ownPages()) page.postMessage({ notStored: error.reason ?? 'failed' });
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
// while the newer build deleted a cache that this worker had open. Whatever the request asks to
// vary on (a host's `Vary: Accept`), a stored file is the one: its digest was checked.
self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || !request.url.startsWith(scope)) return;
  event.respondWith(
    caches.match(request.mode === 'navigate' ? scope : request, { cacheName: CACHE, ignoreSearch: true, ignoreVary: true })
      .then((stored) => stored ?? fetch(request)),
  );
});
