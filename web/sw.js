// Keeps the page working without a network. The first visit stores every file of this build in a
// cache named after the build; later visits are served from it. A new build has another name and
// its worker stores all of its files before it takes over and drops the old cache whole, so the
// page never mixes files of two builds. Storing asks the server whether each file changed since
// the page loaded it, so the first visit downloads each file once and never keeps a stale one.
const BUILD = { version: 'development', files: [] }; // written by the site build

const CACHE = `shop-price-calculator-${BUILD.version}`;
const scope = new URL(self.registration.scope);

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(BUILD.files.map((file) => new Request(file, { cache: 'no-cache' }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

// Files of this build from the cache; a page of the app is its start page. What the first visit
// did not load (the about view's pictures) is stored on first use.
self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || !request.url.startsWith(scope.href)) return;
  event.respondWith(
    caches.open(CACHE).then(async (cache) => {
      const key = request.mode === 'navigate' ? scope.href : request;
      const stored = await cache.match(key, { ignoreSearch: true });
      if (stored) return stored;
      const response = await fetch(request);
      if (response.ok && request.mode !== 'navigate') await cache.put(request, response.clone());
      return response;
    }),
  );
});
