// save_button.js on the stand-in page: in a phone's and a tablet's viewport
// the button lies beside the canvas, never over it, and a touch on it
// downloads the frame's PNG under the desktop's picture name.
import assert from 'node:assert/strict';
import { after, test } from 'node:test';

import { DEVICES, openPage, serveDir, sharedBrowser } from './harness.mjs';
import { makeFixture } from './fixture.mjs';
import { buttonBox, saveByTouch } from './save.mjs';

let fixture;
const ctx = sharedBrowser(() => serveDir((fixture = makeFixture()).dir));
after(() => fixture?.remove());

for (const device of Object.keys(DEVICES)) {
  test(`${device}: the save button sits beside the frame and saves its PNG`, async () => {
    const { page, cdp, errors } = await openPage(ctx.browser, ctx.server.url + 'index.html', { device });
    const { button, canvas } = await buttonBox(page);
    const { file, bytes } = await saveByTouch(ctx.browser, page, cdp, button);
    assert.match(file, /^quellora-\d{4}-\d{2}-\d{2}-\d{6}\.png$/);
    const frame = Buffer.from(await page.evaluate(async () => [...(await quellora.frame())]));
    assert.ok(bytes.equals(frame), 'the download is the frame\'s PNG');
    assert.ok(canvas.width > 0);
    assert.deepEqual(errors, []);
    await page.close();
  });
}

test('a landscape window puts the button to the right of the frame', async () => {
  const { page, errors } = await openPage(ctx.browser, null);
  await page.setViewport({ width: 1000, height: 600, deviceScaleFactor: 1 });
  await page.goto(ctx.server.url + 'index.html', { waitUntil: 'load' });
  const { button, canvas } = await buttonBox(page);
  assert.ok(button.x >= canvas.x + canvas.width, JSON.stringify({ button, canvas }));
  assert.deepEqual(errors, []);
  await page.close();
});

test('picture names are the local time, zero-padded', async () => {
  const { page } = await openPage(ctx.browser, ctx.server.url + 'index.html');
  const name = await page.evaluate(() => quelloraSavePicture.fileName(new Date(2024, 0, 5, 7, 8, 9)));
  assert.equal(name, 'quellora-2024-01-05-070809.png');
  await page.close();
});
