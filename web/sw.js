// The page's service worker: keeps the page's own files, so that the page starts and works
// offline after its first visit and an installed page opens without a network.
//
// web/assemble_site.py writes the list of files and the cache's name (from their contents) into
// this script, so every new build brings a new cache and the old one goes. Only requests for the
// page's own folder are answered, from the cache first; nothing else is fetched or kept.
'use strict';

const CACHE = 'tarvelin-@CACHE_VERSION@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    // Past the browser's HTTP cache, so the files are those of this build.
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((key) => key.startsWith('tarvelin-') && key !== CACHE)
      .map((key) => caches.delete(key))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const scope = self.registration.scope;
  if (request.method !== 'GET' || !request.url.startsWith(scope)) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const cached = await cache.match(request, { ignoreSearch: true }) ||
                   (request.mode === 'navigate' && await cache.match(new URL('index.html', scope)));
    return cached || fetch(request);
  })());
});
