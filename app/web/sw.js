// The game's service worker: after one visit the page and the game's files come from its cache,
// so the game starts fast and plays with no network. The deploy step puts BALLFALL above this
// line: the version, the page, the files every start needs and the faces fetched on demand.
//
// A new version installs in the background beside the running one and waits; it takes over when
// the game next starts (never while a level is played). Saved progress lives in
// IndexedDB, which no version touches.
/* global BALLFALL */
const kCache = 'ballfall-' + BALLFALL.version;
const kPrefix = 'ballfall-';
const absolute = (name) => new URL(name, self.registration.scope).href;
// Hashed names never change their content: any version's copy serves.
const isHashed = (url) => /\.[0-9a-f]{12}\.[a-z0-9]+$/.test(new URL(url).pathname);

async function keep(cache, url) {
  if (isHashed(url)) {
    const earlier = await caches.match(url);
    if (earlier) return cache.put(url, earlier);
  }
  // A hashed file may come from the browser's HTTP cache; the rest are asked of the host again.
  const response = await fetch(url, { cache: isHashed(url) ? 'default' : 'no-cache' });
  if (!response.ok) throw new Error(`${url}: ${response.status}`);
  return cache.put(url, response);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    await Promise.all([BALLFALL.page, ...BALLFALL.shell].map((name) => keep(cache, absolute(name))));
    // Faces an earlier version fetched for this player's language come along (fetched anew
    // when they changed), so an update never costs offline play in that language.
    const earlierNames = [];
    for (const name of await caches.keys())
      if (name.startsWith(kPrefix) && name !== kCache)
        for (const request of await (await caches.open(name)).keys()) earlierNames.push(new URL(request.url).pathname);
    const unhashed = (pathname) => pathname.replace(/\.[0-9a-f]{12}(\.[a-z0-9]+)$/, '$1');
    for (const name of BALLFALL.onDemand) {
      const url = absolute(name);
      if (earlierNames.some((earlier) => unhashed(earlier) === unhashed(new URL(url).pathname))) await keep(cache, url);
    }
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(kPrefix) && name !== kCache) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
  // Faces the page fetched before this worker controlled it (the first visit): kept now, from the
  // browser's HTTP cache, for offline starts.
  if (event.data && Array.isArray(event.data.keep)) {
    event.waitUntil((async () => {
      const cache = await caches.open(kCache);
      for (const url of event.data.keep)
        if (isHashed(url) && new URL(url).origin === self.location.origin && !(await cache.match(url)))
          await keep(cache, url).catch(() => {});
    })());
  }
});

// A version waiting when the game starts again (no other window of it open, so no level is being
// played) takes over: the start is answered with an immediate reload, which the new version serves.
async function handOverAtStart() {
  const waiting = self.registration.waiting;
  if (!waiting) return null;
  const open = await self.clients.matchAll({ type: 'window' });
  if (open.length > 1) return null;
  waiting.postMessage('take-over');
  return new Response('', { headers: { Refresh: '0', 'Cache-Control': 'no-store' } });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    if (request.mode === 'navigate') {
      const handOver = await handOverAtStart();
      if (handOver) return handOver;
      const page = await cache.match(absolute(BALLFALL.page));
      return page || fetch(request);
    }
    const kept = await cache.match(request);
    if (kept) return kept;
    const response = await fetch(request);
    // A face fetched for the player's language is kept for the next start and offline play.
    if (response.ok && isHashed(request.url)) await cache.put(request, response.clone());
    return response;
  })());
});
