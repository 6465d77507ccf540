// The built page across visits, in a phone's viewport: the sound switch
// stays off after a reload (and the music silent after the first touch);
// after one visit the service worker holds every file, a second visit
// transfers next to nothing and, with the server stopped, the game still
// plays; the manifest makes it installable.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { countTransfer, gameState, launch, waitFor, waitForScene } from './harness.mjs';
import { SETTINGS, SOUND, START, openGame, pageDir, servePage, waitFrames } from './page.mjs';

let browser;

before(async () => {
  browser = await launch();
});

after(async () => {
  await browser?.close();
});

test('the sound switch is still off after a reload', async () => {
  const server = await servePage();
  try {
    const { page, touch, title, errors } = await openGame(browser, server.url);
    assert.equal(title.globals.m_nVoiceState, 0);
    await waitFrames(page, title, 90);
    await touch.tap(...START);
    const street = await waitForScene(page, 'Street');
    await waitFrames(page, street, 72);
    await touch.tap(...SETTINGS);
    await waitFrames(page, await gameState(page), 18);
    await touch.tap(...SOUND);
    const muted = await waitFor(async () => {
      const s = await gameState(page);
      return s.globals.m_nVoiceState === 1 && s;
    }, { what: 'the sound switched off' });
    assert.equal(muted.music.paused, true);
    await waitFor(() => page.evaluate(() => globalThis.quelloraAudio.inspect().music?.paused), {
      what: 'the page\'s music paused',
    });

    await page.reload({ waitUntil: 'load' });
    await page.evaluate(() => globalThis.quellora.ready);
    const again = await waitForScene(page, 'MainScene');
    assert.equal(again.globals.m_nVoiceState, 1, 'the switch survived the reload');
    // The first touch unlocks the sound, but the street's music stays paused.
    await waitFrames(page, again, 90);
    await touch.tap(...START);
    const street2 = await waitForScene(page, 'Street');
    await waitFrames(page, street2, 30);
    const heard = await page.evaluate(() => globalThis.quelloraAudio.inspect());
    assert.equal(heard.unlocked, true);
    assert.equal(heard.music?.playing ?? false, false, JSON.stringify(heard));
    assert.deepEqual(errors, []);
    await page.close();
  } finally {
    await server.stop();
  }
});

test('a second visit transfers at most 100 KB, and with the server stopped the game plays', async () => {
  const server = await servePage();
  const list = JSON.parse(readFileSync(join(pageDir(), 'files.json'), 'utf8'));
  // A context of its own: no worker or cache from another test.
  const context = await browser.createBrowserContext();
  try {
    // First visit: the page, then the worker's precache of every file
    // (which the page's own network events do not see: the server counts
    // both).
    let firstCounter;
    const first = await openGame(context, server.url, {
      beforeLoad: async (page, cdp) => (firstCounter = await countTransfer(cdp)),
    });
    await waitFor(() => first.page.evaluate(async () => {
      const reg = await globalThis.quelloraOffline.ready;
      return !!(reg && reg.active && navigator.serviceWorker.controller);
    }), { timeout: 30_000, what: 'the service worker to take over' });
    const firstBytes = server.bytesSent();
    const cached = await first.page.evaluate(async () => {
      const out = [];
      for (const name of await caches.keys()) {
        for (const r of await (await caches.open(name)).keys()) out.push(decodeURIComponent(new URL(r.url).pathname.slice(1)));
      }
      return out;
    });
    // Every file but the game's build this browser does not run (Chromium
    // has WebAssembly SIMD: the plain one).
    const plain = new Set(list.files.filter((f) => /\.(js|wasm)$/.test(f) &&
      list.files.includes(f.replace(/\.(js|wasm)$/, '-simd.$1'))));
    assert.ok(plain.has('quellora.wasm'), [...plain].join(' '));
    for (const f of list.files) assert.equal(cached.includes(f), !plain.has(f), `${f} cached`);
    const firstSeen = firstCounter.stop();
    console.log(`first visit: ${(firstBytes / 1e6).toFixed(2)} MB from the server, ` +
      `${(firstSeen.bytes / 1e6).toFixed(2)} MB by the page's network events, ${list.files.length} files cached`);
    assert.ok(firstBytes <= 16e6, `first visit ${firstBytes} bytes`);
    await first.page.close();

    // Second visit, server up: only what the worker or the page still asks
    // of the network, counted by the server and by the page's own network
    // events.
    const sent0 = server.bytesSent();
    let counter;
    const second = await openGame(context, server.url, {
      beforeLoad: async (page, cdp) => (counter = await countTransfer(cdp)),
    });
    await second.page.evaluate(() => globalThis.quelloraOffline.ready);
    const seen = counter.stop();
    const secondBytes = server.bytesSent() - sent0;
    console.log(`second visit: ${secondBytes} bytes from the server, ${seen.bytes} by the page's network events`);
    assert.ok(secondBytes <= 100_000, `second visit ${secondBytes} bytes`);
    assert.ok(seen.bytes <= 100_000, `second visit seen by the page: ${seen.bytes} bytes`);
    assert.deepEqual(second.errors, []);
    await second.page.close();

    // Offline: the server stopped, a new visit plays to the street.
    await server.stop();
    const off = await openGame(context, server.url);
    await waitFrames(off.page, off.title, 90);
    await off.touch.tap(...START);
    await waitForScene(off.page, 'Street');
    assert.deepEqual(off.errors, [], 'console errors offline');
    await off.page.close();
  } finally {
    await server.stop();
    await context.close();
  }
});

test('the manifest makes the page installable', async () => {
  const server = await servePage();
  try {
    const { page, cdp, errors } = await openGame(browser, server.url);
    await page.evaluate(() => globalThis.quelloraOffline.ready);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, [], JSON.stringify(manifest.errors));
    const parsed = JSON.parse(manifest.data);
    assert.equal(parsed.display, 'fullscreen');
    assert.equal(parsed.orientation, 'portrait');
    const purposes = parsed.icons.map((i) => `${i.sizes} ${i.purpose}`).sort();
    assert.deepEqual(purposes, ['192x192 any', '192x192 maskable', '512x512 any', '512x512 maskable']);
    for (const icon of parsed.icons) {
      const size = await page.evaluate(async (src) => {
        const b = await createImageBitmap(await (await fetch(src)).blob());
        return `${b.width}x${b.height}`;
      }, icon.src);
      assert.equal(size, icon.sizes, icon.src);
    }
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    assert.deepEqual(errors, []);
    await page.close();
  } finally {
    await server.stop();
  }
});
