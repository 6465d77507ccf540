// sw.js and register_sw.js on the stand-in page: one visit puts every listed
// file in the build's cache (of the game's two builds, the one this browser
// runs; the other once it was fetched); with the server gone the page,
// whatever its query, and its files still load; a new build (new files.json
// version) replaces the worker and its cache.
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { launch, openPage, serveDir, waitFor } from './harness.mjs';
import { makeFixture, toneWav, writeFileList } from './fixture.mjs';

let fixture, browser;

before(async () => {
  fixture = makeFixture();
  browser = await launch();
});

after(async () => {
  await browser?.close();
  fixture?.remove();
});

// Waits for the page's worker to be active with the build's cache filled,
// and returns the cache's name and keys.
async function cached(page) {
  return page.evaluate(async () => {
    const reg = await quelloraOffline.ready;
    if (!reg || !reg.active) return null;
    const names = await caches.keys();
    const keys = {};
    for (const n of names) {
      keys[n] = (await (await caches.open(n)).keys()).map((r) => decodeURIComponent(new URL(r.url).pathname.slice(1)));
    }
    return { script: reg.active.scriptURL, names, keys, controlled: !!navigator.serviceWorker.controller };
  });
}

test('a new build replaces the worker and its cache', async () => {
  const server = await serveDir(fixture.dir);
  try {
    const { page, errors } = await openPage(browser, server.url + 'index.html');
    const first = await waitFor(() => cached(page), { what: 'the first cache' });
    assert.deepEqual(first.names, ['quellora-' + fixture.version]);
    assert.ok(first.script.endsWith('sw.js?v=' + fixture.version), first.script);
    // The first visit's page is taken over at once, so its later requests
    // already come from the cache.
    await waitFor(() => page.evaluate(() => !!navigator.serviceWorker.controller), { what: 'control' });

    writeFileSync(join(fixture.dir, 'sounds', 'effect.wav'), toneWav(0.5, 880));
    const version = writeFileList(fixture.dir);
    assert.notEqual(version, fixture.version);
    await page.reload({ waitUntil: 'load' });
    const second = await waitFor(async () => {
      const c = await cached(page);
      return c && c.names.length === 1 && c.names[0] === 'quellora-' + version && c;
    }, { what: 'the new build\'s cache alone', timeout: 60_000 });
    assert.ok(second.script.endsWith('sw.js?v=' + version));
    const size = await page.evaluate(async () => (await (await fetch('sounds/effect.wav')).arrayBuffer()).byteLength);
    assert.equal(size, toneWav(0.5, 880).length, 'the new build\'s file');
    assert.deepEqual(errors, []);
    await page.close();
  } finally {
    await server.stop();
  }
});

test('after one visit the page and all its files load with the server stopped', async () => {
  // A new origin (port), so a new worker from scratch.
  const server = await serveDir(fixture.dir);
  const list = JSON.parse((await import('node:fs')).readFileSync(join(fixture.dir, 'files.json'), 'utf8'));
  let page;
  try {
    ({ page } = await openPage(browser, server.url + 'index.html'));
    const c = await waitFor(() => cached(page), { what: 'the cache' });
    const keys = c.keys['quellora-' + list.version];
    // Chromium runs WebAssembly SIMD: the plain build is left out...
    const plain = ['game.js', 'game.wasm'];
    for (const f of list.files) assert.equal(keys.includes(f), !plain.includes(f), `${f} cached`);
    // ...until it is asked for once.
    await page.evaluate(async () => (await fetch('game.wasm')).arrayBuffer());
    await waitFor(() => page.evaluate(async () => !!(await caches.match('game.wasm'))), { what: 'game.wasm kept' });
    await page.evaluate(async () => (await fetch('game.js')).arrayBuffer());
    await waitFor(() => page.evaluate(async () => !!(await caches.match('game.js'))), { what: 'game.js kept' });
  } finally {
    await server.stop();
  }
  await page.close();

  // Offline: the page under other queries and the bare folder, and its files.
  for (const path of ['index.html', 'index.html?test&size=384x512', '']) {
    const { page: p, errors } = await openPage(browser, server.url + path);
    assert.equal(await p.evaluate(() => typeof window.quellora?.frame), 'function', `page at /${path}`);
    const sizes = await p.evaluate(async (files) => {
      const out = {};
      for (const f of files) out[f] = (await (await fetch(f)).arrayBuffer()).byteLength;
      return out;
    }, list.files);
    for (const f of list.files) assert.ok(sizes[f] > 0, `${f} offline`);
    await waitFor(() => cached(p), { what: 'the worker offline' });
    assert.deepEqual(errors, [], `console errors offline at /${path}`);
    await p.close();
  }
});
