// The built page played in real time by real touches (sent through the
// DevTools protocol), in a phone's viewport: the title without a console
// error, the save button beside it saving the frame, the start button to the
// street with its music starting at that first touch, a shop to the first
// stage and the toolbar's arrow through every other stage; in a tablet's,
// the frame's fit and the same button and touch. Screenshots go to
// QUELLORA_SHOTS when it is set, for looking at.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';

import { gameState, sharedBrowser, waitFor, waitForScene } from './harness.mjs';
import { buttonBox, saveByTouch } from './save.mjs';
import { NEXT_STAGE, START, STAGES, arriveAt, enterFirstShop, openGame, servePage, waitFrames } from './page.mjs';

const ctx = sharedBrowser(servePage);

const shots = process.env.QUELLORA_SHOTS;

async function shoot(page, name) {
  if (shots) await page.screenshot({ path: join(shots, name + '.png') });
}

// The save button lies beside the picture, and a touch on it downloads a PNG
// of the game's frame under the desktop's picture name, the touch staying
// with the button (the title does not start the game).
async function savesTheFrame(page, cdp) {
  const { button } = await buttonBox(page);
  const { file, bytes } = await saveByTouch(ctx.browser, page, cdp, button);
  assert.match(file, /^quellora-\d{4}-\d{2}-\d{2}-\d{6}\.png$/);
  assert.equal(bytes.subarray(1, 4).toString('latin1'), 'PNG');
  assert.equal(bytes.readUInt32BE(16), 768, 'width');
  assert.equal(bytes.readUInt32BE(20), 1024, 'height');
  assert.equal((await gameState(page)).scene, 'MainScene', 'the touch stayed with the button');
}

test('title without errors, a touch to the street, a shop and the arrows through every stage', async () => {
  const { page, cdp, errors, touch, title } = await openGame(ctx.browser, ctx.server.url);
  assert.equal(title.scene, 'MainScene');
  const audio = () => page.evaluate(() => globalThis.quelloraAudio?.inspect());
  assert.equal((await audio()).context, 'none', 'no sound before the first touch');
  // The title's curtain opens before its button takes touches.
  const ready = await waitFrames(page, title, 90);
  await shoot(page, 'phone-title');
  assert.deepEqual(errors, [], 'console errors on the title');
  await savesTheFrame(page, cdp);

  await touch.tap(...START);
  const street = await waitForScene(page, 'Street');
  assert.ok(street.frame > ready.frame);
  // The street's music sounds, started by that first touch.
  const sound = await waitFor(async () => {
    const a = await audio();
    return a.context === 'running' && a.music?.playing && a;
  }, { what: 'the street music to play' });
  assert.match(sound.music.url, /^assets\/.*mianmomake\.mp3$/);
  assert.equal(street.music.track, 'mianmomake.mp3');
  await shoot(page, 'phone-street');

  let stage = await enterFirstShop(page, touch);
  await shoot(page, 'phone-stage1');

  for (const next of STAGES.slice(1)) {
    await touch.tap(...NEXT_STAGE);
    stage = await arriveAt(page, next);
    assert.ok(stage.stage, `${next} describes itself`);
    await shoot(page, 'phone-' + next);
  }
  const last = await gameState(page);
  assert.equal(last.scene, 'King');
  for (const line of last.log ?? []) assert.doesNotMatch(line, /missing asset/);
  assert.deepEqual(errors, [], 'console errors while playing');
  await page.close();
});

test('tablet: the title fills the screen\'s width or height, sharp, saves its frame and takes a touch', async () => {
  const { page, cdp, errors, touch, title } = await openGame(ctx.browser, ctx.server.url, { device: 'tablet' });
  const geo = await page.evaluate(() => {
    const c = document.getElementById('game');
    const r = c.getBoundingClientRect();
    return { w: r.width, h: r.height, left: r.left, top: r.top, px: c.width, py: c.height,
      vw: document.documentElement.clientWidth, vh: document.documentElement.clientHeight, dpr: devicePixelRatio };
  });
  // 3:4, centred, as large as the page allows on one side.
  assert.ok(Math.abs(geo.w / geo.h - 0.75) < 0.01, JSON.stringify(geo));
  assert.ok(Math.abs(geo.left + geo.w / 2 - geo.vw / 2) <= 1, 'centred across');
  assert.ok(geo.w >= geo.vw - 64 || geo.h >= geo.vh - 64, 'as large as the page allows');
  // Every pixel of the game's frame reaches the screen: the canvas holds at
  // least the frame's own pixels at its shape, however it is scaled.
  assert.ok(geo.px >= 768 && Math.abs(geo.px / geo.py - 0.75) < 0.01, JSON.stringify(geo));
  await waitFrames(page, title, 90);
  await shoot(page, 'tablet-title');
  await savesTheFrame(page, cdp);
  await touch.tap(...START);
  await waitForScene(page, 'Street');
  assert.deepEqual(errors, []);
  await page.close();
});
