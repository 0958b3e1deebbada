// Keeps the page working without a network. The first visit stores every file of this build in a
// cache named after the app, the folder it is published in and the build; later visits are served
// from it. A new build has another name: its worker stores all of its files before it takes over,
// then drops the caches of older builds of the same app in the same folder, and only those (other
// sites and other copies of the app on the same host keep theirs). Each file is checked against
// the digest the site build wrote here, so a stale copy handed out by any cache between the
// server and the browser fails the install instead of being kept: the page never mixes files of
// two builds. Storing asks the server whether each file changed since the page loaded it, so the
// first visit downloads each file once.
const BUILD = { version: 'development', files: {}, onDemand: [] }; // written by the site build

const APP = 'shop-price-calculator';
const scope = self.registration.scope;
const OWN_CACHES = `${APP} ${scope} `; // a URL holds no space, so no other folder's name starts so
const CACHE = `${OWN_CACHES}${BUILD.version}`;

const base64 = (bytes) => btoa(String.fromCharCode(...new Uint8Array(bytes)));

async function isOfThisBuild(path, response) {
  if (!response.ok) return false;
  const digest = await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer());
  return base64(digest) === BUILD.files[path];
}

// The file at `path` as the server (or a cache in between) hands it out, if it is this build's.
async function fetchOfThisBuild(path) {
  const response = await fetch(new Request(path, { cache: 'no-cache' }));
  if (!(await isOfThisBuild(path, response))) throw new Error(`${path}: not the file of build ${BUILD.version}`);
  return response;
}

self.addEventListener('install', (event) => {
  const stored = Object.keys(BUILD.files).filter((path) => !BUILD.onDemand.includes(path));
  event.waitUntil(
    (async () => {
      const responses = await Promise.all(stored.map(fetchOfThisBuild));
      const cache = await caches.open(CACHE);
      await Promise.all(stored.map((path, i) => cache.put(path, responses[i])));
      await self.skipWaiting();
    })(),
  );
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

// Files of this build from the cache; a page of the app is its start page. What the first visit
// did not load (the about view's pictures) is stored on first use, if it is this build's.
self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || !request.url.startsWith(scope)) return;
  event.respondWith(
    caches.open(CACHE).then(async (cache) => {
      const key = request.mode === 'navigate' ? scope : request;
      const stored = await cache.match(key, { ignoreSearch: true });
      if (stored) return stored;
      const path = `./${request.url.slice(scope.length).split(/[?#]/)[0]}`;
      if (request.mode === 'navigate' || !BUILD.onDemand.includes(path)) return fetch(request);
      const response = await fetch(request);
      if (await isOfThisBuild(path, response)) await cache.put(path, response.clone());
      return response;
    }),
  );
});
