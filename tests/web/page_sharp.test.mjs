// What the screen shows, and what the page says when it has no art:
//  - the canvas's backing store is the game's frame, scaled to the screen by
//    the browser; on a phone of three device pixels per CSS pixel the device
//    pixels come out as a canvas of one pixel per device pixel draws them
//    (?display=device, the page's former way), within a few levels: the
//    picture keeps every pixel of the frame and is as sharp;
//  - an art pack (assets.pack) that is missing, cut short or not a pack
//    stops the start with a message that says so, instead of a hang.
import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, readFileSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { launch, openPage, serveDir, waitFor } from './harness.mjs';
import { pageDir, servePage } from './page.mjs';

let browser;
let server;
before(async () => {
  browser = await launch();
  server = await servePage();
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

// The device pixels of the picture after the test door's title, in one of
// the page's ways of showing it; and the canvas's sizes.
async function shownTitle(query) {
  const { page } = await openPage(browser, server.url + 'index.html?test' + query, { device: 'phone' });
  await page.waitForFunction(() => !!globalThis.quellora?.ready);
  await page.evaluate(() => globalThis.quellora.ready);
  await page.evaluate(() => globalThis.quellora.run('wait 1.5\n'));
  const geo = await page.evaluate(() => {
    const c = document.getElementById('game');
    const r = c.getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height, px: c.width, py: c.height, dpr: devicePixelRatio };
  });
  // Two animation frames: the last blit is on screen.
  await page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok))));
  const shot = await page.screenshot({ clip: { x: geo.x, y: geo.y, width: geo.w, height: geo.h }, encoding: 'base64' });
  await page.close();
  return { geo, shot };
}

test('the phone shows the frame as sharply as a canvas of one pixel per device pixel', async () => {
  const shown = await shownTitle('');
  const device = await shownTitle('&display=device');
  assert.equal(shown.geo.px, 768, JSON.stringify(shown.geo));
  assert.equal(shown.geo.py, 1024, JSON.stringify(shown.geo));
  assert.equal(device.geo.px, Math.round(device.geo.w * device.geo.dpr), JSON.stringify(device.geo));
  assert.deepEqual([shown.geo.w, shown.geo.h], [device.geo.w, device.geo.h], 'the same place on the page');
  // Compared in the browser, which decodes the screenshots.
  const page = await browser.newPage();
  await page.goto(server.url + 'manifest.webmanifest');
  const diff = await page.evaluate(async (a64, b64) => {
    const pixels = async (b64) => {
      const bmp = await createImageBitmap(await (await fetch('data:image/png;base64,' + b64)).blob());
      const c = new OffscreenCanvas(bmp.width, bmp.height);
      const g = c.getContext('2d');
      g.drawImage(bmp, 0, 0);
      return g.getImageData(0, 0, bmp.width, bmp.height);
    };
    const a = await pixels(a64);
    const b = await pixels(b64);
    if (a.width !== b.width || a.height !== b.height) return { size: [a.width, a.height, b.width, b.height] };
    let max = 0;
    let sum = 0;
    for (let i = 0; i < a.data.length; i += 4) {
      for (let k = 0; k < 3; ++k) {
        const d = Math.abs(a.data[i + k] - b.data[i + k]);
        max = Math.max(max, d);
        sum += d;
      }
    }
    return { width: a.width, height: a.height, max, mean: sum / ((a.data.length / 4) * 3) };
  }, shown.shot, device.shot);
  await page.close();
  console.log('shown against one pixel per device pixel: ' + JSON.stringify(diff));
  assert.ok(!diff.size, 'screenshots of different sizes ' + JSON.stringify(diff));
  // Device pixels, not CSS pixels.
  assert.ok(diff.width >= Math.floor(shown.geo.w * shown.geo.dpr) - 1, JSON.stringify(diff));
  // A coarser backing store (half the frame) or blocky scaling would be
  // several levels off on average and far off at every edge.
  assert.ok(diff.mean < 1, JSON.stringify(diff));
  assert.ok(diff.max <= 40, JSON.stringify(diff));
});

// After frames of one step each the page puts only the boxes that changed,
// each as a picture of its own: the canvas must hold the frame exactly
// (a box put at the wrong place, or rows of the wrong length, would leave
// old or shifted pixels behind).
test('the canvas holds the game\'s frame pixel for pixel as the title moves', async () => {
  const { page, errors } = await openPage(browser, server.url + 'index.html?test', { device: 'phone' });
  await page.waitForFunction(() => !!globalThis.quellora?.ready);
  await page.evaluate(() => globalThis.quellora.ready);
  await page.evaluate(() => globalThis.quellora.run('wait 1.5\n'));
  const results = [];
  for (let i = 0; i < 6; ++i) {
    results.push(await page.evaluate(async () => {
      await globalThis.quellora.run('wait 0.0167\n');
      const png = await globalThis.quellora.frame();
      const bmp = await createImageBitmap(new Blob([png], { type: 'image/png' }), { colorSpaceConversion: 'none' });
      const c = new OffscreenCanvas(bmp.width, bmp.height);
      const g = c.getContext('2d');
      g.drawImage(bmp, 0, 0);
      const want = g.getImageData(0, 0, bmp.width, bmp.height).data;
      const canvas = document.getElementById('game');
      const got = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let differ = 0;
      let first = -1;
      for (let k = 0; k < want.length; ++k) {
        if (want[k] !== got[k]) {
          if (first < 0) first = k >> 2;
          ++differ;
        }
      }
      let sum = 0;
      for (let k = 0; k < want.length; k += 97) sum = (sum * 31 + want[k]) >>> 0;
      return { size: [bmp.width, bmp.height, canvas.width, canvas.height], differ, first, sum };
    }));
  }
  await page.close();
  for (const r of results) {
    assert.deepEqual(r.size, [768, 1024, 768, 1024]);
    assert.equal(r.differ, 0, `first differing pixel at ${r.first % 768}, ${Math.floor(r.first / 768)}`);
  }
  assert.ok(new Set(results.map((r) => r.sum)).size > 1, 'the title moved between the frames');
  assert.deepEqual(errors, []);
});

// The built page in a folder of its own, every file linked but the pack,
// which `pack` writes (null: none).
function pageWithPack(pack) {
  const dir = mkdtempSync(join(tmpdir(), 'quellora-pack-'));
  for (const name of readdirSync(pageDir())) {
    if (name !== 'assets.pack') symlinkSync(join(pageDir(), name), join(dir, name));
  }
  if (pack) writeFileSync(join(dir, 'assets.pack'), pack);
  return dir;
}

test('a missing or damaged art pack stops the start with a message saying so', async () => {
  const good = readFileSync(join(pageDir(), 'assets.pack'));
  const notJson = Buffer.from(good);
  notJson[12] = 0x7b ^ 0xff;
  const cases = [
    { name: 'missing', pack: null, says: /could not be fetched: HTTP 404/ },
    { name: 'cut short', pack: good.subarray(0, good.length - 1000), says: /damaged: .* runs past its end/ },
    { name: 'only a header', pack: good.subarray(0, 8), says: /damaged: 8 bytes/ },
    { name: 'not a pack', pack: Buffer.from('<html>not found</html>'), says: /damaged: it does not start with QPAK/ },
    { name: 'a broken index', pack: notJson, says: /damaged: its index is not JSON/ },
    { name: 'bytes to spare', pack: Buffer.concat([good, Buffer.alloc(5)]), says: /damaged: 5 bytes more/ },
  ];
  for (const c of cases) {
    const dir = pageWithPack(c.pack);
    const served = await serveDir(dir);
    try {
      const { page, errors } = await openPage(browser, served.url + 'index.html?test', { device: 'phone' });
      const message = await waitFor(
        () => page.evaluate(() => document.getElementById('message').textContent || null),
        { timeout: 20_000, what: `the message for a pack ${c.name}` },
      );
      assert.match(message, c.says, c.name);
      assert.match(message, /reload/i, c.name);
      const ready = await page.evaluate(() => globalThis.quellora.ready.then(() => 'started', (e) => String(e.message)));
      assert.match(ready, c.says, c.name);
      assert.ok(errors.some((e) => c.says.test(e)), `${c.name}: ${JSON.stringify(errors)}`);
      await page.close();
    } finally {
      await served.stop();
      rmSync(dir, { recursive: true, force: true });
    }
  }
});
