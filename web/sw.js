// The page's service worker: keeps the page's own files, so that the page starts and works
// offline after its first visit and an installed page opens without a network.
//
// web/assemble_site.py writes the page's files with the SHA-256 of each (its first 16 hex digits)
// and the cache's name (from all of them) into this script, so every new build brings a new cache
// and the old one goes. A file is taken from the browser's cache when it holds this build's bytes
// (so a first visit does not download the page twice), else fetched anew. Only requests for the
// page's own folder are answered, from the cache first; nothing else is fetched or kept.
'use strict';

const CACHE = 'tarvelin-@CACHE_VERSION@';
const FILES = @FILES@;

async function digest(bytes) {
  const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(hash.subarray(0, 8), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// Keeps one file of this build: from the browser's cache when its bytes are this build's, else
// from the server.
async function keep(cache, file, hash) {
  for (const mode of ['default', 'reload']) {
    const response = await fetch(new Request(file, { cache: mode }));
    if (!response.ok) throw new Error(`${file}: ${response.status}`);
    if (await digest(await response.clone().arrayBuffer()) === hash) {
      await cache.put(file, response);
      return;
    }
  }
  throw new Error(`${file} is not the file of this build`);
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => Promise.all(Object.entries(FILES).map(([file, hash]) =>
      keep(cache, file, hash))))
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
