// Keeps the game's files so that it starts without a network, from the home screen too. Each
// build names its files' version (scripts/web writes it below), and a new version replaces the
// old copies once it is installed. Pages are answered from the copy first, then from the network.
const VERSION = '@TOLVANE_WEB_VERSION@';
const CACHE = 'tolvane-' + VERSION;
const FILES = ['./', 'index.html', 'tolvane.js', 'tolvane.wasm', 'tolvane.data', 'manifest.webmanifest',
               'tolvane.png', 'tolvane.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('tolvane-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((kept) => kept || fetch(request))));
});
