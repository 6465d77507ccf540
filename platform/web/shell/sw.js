// Offline play: on install, every file of the build (files.json) goes into a
// cache named after the build's version, and from then on the page's
// requests are answered from that cache first. The page registers this
// worker as sw.js?v=VERSION (register_sw.js), so a new build is a new worker
// with a new cache, and the old cache is dropped when it takes over.
'use strict';

const PREFIX = 'quellora-';
const VERSION = new URL(self.location.href).searchParams.get('v') || 'unversioned';
const CACHE = PREFIX + VERSION;
// files.json is asked of the network first (it tells of a new build), but
// an unanswered network must not hold the page up for long.
const LIST_TIMEOUT_MS = 3000;
// Where the page leaves the files it has just downloaded and the browser
// may not have kept (the art pack: shell/quellora.js, stagePack()).
const STAGED = PREFIX + 'staged';

// files.json: {"version": "...", "files": ["index.html", ...]}; entries may
// also be {"url": "..."} objects.
function listedUrls(list) {
  const files = Array.isArray(list) ? list : list && list.files;
  if (!Array.isArray(files)) throw new Error('files.json lists no files');
  const urls = new Set();
  for (const f of files) {
    const url = typeof f === 'string' ? f : f && f.url;
    if (typeof url === 'string' && url && url !== 'files.json') urls.add(url);
  }
  return [...urls];
}

// Whether this browser runs WebAssembly SIMD: the page's glue asks the same
// of the same one-instruction module, (func (result v128) (i8x16.splat
// (i32.const 0))), to pick its build.
function hasSimd() {
  try {
    return WebAssembly.validate(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0,
      10, 8, 1, 6, 0, 65, 0, 253, 15, 11]));
  } catch (e) {
    return false;
  }
}

// The game comes in two builds, NAME.{js,wasm} and NAME-simd.{js,wasm}, and a
// browser loads one of them: only that one is precached (a megabyte less on
// the first visit). The other, should it ever be asked for (?nosimd), is
// kept once fetched, like any file the list missed.
function forThisBrowser(urls) {
  const simd = hasSimd();
  const listed = new Set(urls);
  const skip = new Set();
  for (const u of urls) {
    const m = /^(.*)-simd\.wasm$/.exec(u);
    if (!m || !listed.has(m[1] + '.wasm')) continue;
    const unused = simd ? m[1] : m[1] + '-simd';
    skip.add(unused + '.wasm');
    skip.add(unused + '.js');
  }
  return urls.filter((u) => !skip.has(u));
}

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const response = await fetch('files.json', { cache: 'no-cache' });
      if (!response.ok) throw new Error('files.json: HTTP ' + response.status);
      const urls = forThisBrowser(listedUrls(await response.clone().json()));
      const cache = await caches.open(CACHE);
      // Revalidated, not reloaded: what the page has just downloaded comes
      // back as a 304 and costs no second transfer. All or nothing: a file
      // that fails fails the install, and the next visit tries again.
      // Opened only when the page left something: opening makes the cache.
      const staged = (await caches.has(STAGED)) ? await caches.open(STAGED) : null;
      const kept = [];
      const rest = [];
      for (const u of urls) {
        const hit = staged && (await staged.match(u));
        if (hit) kept.push([u, hit]);
        else rest.push(u);
      }
      await cache.addAll(rest.map((u) => new Request(u, { cache: 'no-cache' })));
      // What the page staged is revalidated the same way, by hand.
      for (const [u, hit] of kept) {
        const headers = {};
        if (hit.headers.get('ETag')) headers['If-None-Match'] = hit.headers.get('ETag');
        if (hit.headers.get('Last-Modified')) headers['If-Modified-Since'] = hit.headers.get('Last-Modified');
        const fresh = await fetch(new Request(u, { cache: 'no-store', headers }));
        if (fresh.status === 304) await cache.put(u, hit);
        else if (fresh.ok) await cache.put(u, fresh);
        else throw new Error(u + ': HTTP ' + fresh.status);
      }
      if (staged) await caches.delete(STAGED);
      await cache.put('files.json', response);
      await self.skipWaiting();
    })(),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) {
        if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
      }
      await self.clients.claim();
    })(),
  );
});

function withTimeout(promise, ms) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('timed out')), ms);
    promise.then(
      (v) => {
        clearTimeout(timer);
        resolve(v);
      },
      (e) => {
        clearTimeout(timer);
        reject(e);
      },
    );
  });
}

// The build's cache, opened once per worker start.
let opened = null;
function buildCache() {
  if (!opened) opened = caches.open(CACHE);
  return opened;
}

async function answer(request) {
  const cache = await buildCache();
  const url = new URL(request.url);
  const path = url.pathname.slice(new URL(self.registration.scope).pathname.length);

  if (path === 'files.json') {
    try {
      const fresh = await withTimeout(fetch(request, { cache: 'no-cache' }), LIST_TIMEOUT_MS);
      if (fresh.ok) return fresh;
    } catch (e) {
      // Offline: the list this cache was made from.
    }
    const kept = await cache.match('files.json');
    return kept || new Response('{}', { status: 503, headers: { 'Content-Type': 'application/json' } });
  }

  // Cached files have no query: the page itself is the same under any
  // (?test, ?size=...), and the folder is its index.html. The query is cut
  // off here rather than matched with ignoreSearch, which makes every
  // lookup walk the whole cache (a warm start took four times a cold one).
  url.search = '';
  url.hash = '';
  const key = request.mode === 'navigate' && (path === '' || path.endsWith('/')) ? new URL('index.html', url).href : url.href;
  const hit = await cache.match(key);
  if (hit) return hit;
  const response = await fetch(request);
  // A file the list missed is kept too, so the next offline visit has it.
  if (response.ok && response.status === 200 && response.type === 'basic') {
    cache.put(request, response.clone()).catch(() => {});
  }
  return response;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  if (!url.href.startsWith(self.registration.scope)) return;
  event.respondWith(answer(request));
});
