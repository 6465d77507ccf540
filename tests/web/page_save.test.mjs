// The built page's save button, in a phone's and a tablet's viewport: beside
// the game's picture and never over it, and a touch on it downloads a PNG of
// the game's frame (768 x 1024) under the desktop's picture name, without
// the touch reaching the game.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { DEVICES, gameState, launch } from './harness.mjs';
import { openGame, servePage, waitFrames } from './page.mjs';
import { buttonBox, saveByTouch } from './save.mjs';

let server, browser;

before(async () => {
  server = await servePage();
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

for (const device of Object.keys(DEVICES)) {
  test(`${device}: the save button saves the frame`, async () => {
    const { page, cdp, errors, title } = await openGame(browser, server.url, { device });
    await waitFrames(page, title, 90);
    const { button } = await buttonBox(page);
    const { file, bytes } = await saveByTouch(browser, page, cdp, button);
    assert.match(file, /^quellora-\d{4}-\d{2}-\d{2}-\d{6}\.png$/);
    assert.equal(bytes.subarray(1, 4).toString('latin1'), 'PNG');
    assert.equal(bytes.readUInt32BE(16), 768, 'width');
    assert.equal(bytes.readUInt32BE(20), 1024, 'height');
    const s = await gameState(page);
    assert.equal(s.scene, 'MainScene', 'the touch stayed with the button');
    assert.deepEqual(errors, []);
    await page.close();
  });
}
