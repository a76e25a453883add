// The game's service worker: the whole site kept in the browser, so the game starts without a network
// (and at once on a second visit). The build writes this file with the content hash of every file of the
// site; a new build therefore comes as a new worker, which the browser installs at the next start. It
// fetches only the files whose hash changed (the others are taken from the cache it replaces), then
// takes over and drops the old cache.
const FILES = @TT_SITE_FILES@;
const CACHE = 'tokentown-@TT_SITE_HASH@';

// A file's key in the cache: its path and its content's hash.
const keyOf = (path) => new URL(`${path}?v=${FILES[path]}`, self.registration.scope).href;

async function fill(cache) {
  for (const path of Object.keys(FILES)) {
    const key = keyOf(path);
    if (await cache.match(key)) continue;
    const kept = await caches.match(key);
    if (kept) {
      await cache.put(key, kept);
      continue;
    }
    const response = await fetch(new URL(path, self.registration.scope), { cache: 'no-cache' });
    if (!response.ok) throw new Error(`${path}: HTTP ${response.status}`);
    await cache.put(key, response);
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then(fill).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith('tokentown-') && name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || !url.href.startsWith(self.registration.scope)) return;
  let path = url.href.slice(self.registration.scope.length).split(/[?#]/)[0];
  if (path === '') path = 'index.html';
  if (!(path in FILES)) return;
  event.respondWith(
    caches.open(CACHE).then(async (cache) => (await cache.match(keyOf(path))) ?? fetch(event.request)),
  );
});
