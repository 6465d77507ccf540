// The real-time page's own inputs, in a phone's viewport: two fingers keep
// their own ids, Escape and the browser's back button are the back key,
// the exit question's "yes" ends the game the way a page can (the loop
// stops, the frame is dimmed under a play sign, a touch starts again), and
// a hidden page sends the game to the background (music paused).
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { Touch, canvasGeometry, gameState, sharedBrowser, toCss, waitFor, waitForScene } from './harness.mjs';
import { START, openGame, servePage, waitFrames } from './page.mjs';

const ctx = sharedBrowser(servePage);

const pause = (ms) => new Promise((ok) => setTimeout(ok, ms));

async function cssPoint(page, x, y) {
  return toCss(await canvasGeometry(page), x, y);
}

async function question(page, shown) {
  return waitFor(
    async () => {
      const s = await gameState(page);
      return (s.exitQuestion !== null) === shown ? s : null;
    },
    { what: shown ? 'the exit question' : 'the exit question to go' },
  );
}

// The canvas pixel at the middle of the picture, as shown.
function middlePixel(page) {
  return page.evaluate(() => {
    const c = document.getElementById('game');
    return Array.from(c.getContext('2d').getImageData(c.width >> 1, c.height >> 1, 1, 1).data);
  });
}

test('two fingers at once: the one lifted elsewhere does not end the one on the start button', async () => {
  const { page, cdp, title } = await openGame(ctx.browser, ctx.server.url);
  await waitFrames(page, title, 90);
  const touch = new Touch(cdp);
  const a = { ...(await cssPoint(page, ...START)), id: 1 };
  const b = { ...(await cssPoint(page, 150, 150)), id: 2 };
  await touch.send('touchStart', [a]);
  await touch.send('touchStart', [a, b]);
  await pause(100);
  await touch.send('touchMove', [a]); // the second finger lifts
  await pause(300);
  assert.equal((await gameState(page)).scene, 'MainScene', 'the start button fired early');
  await touch.send('touchEnd', []);
  await waitForScene(page, 'Street');
  await page.close();
});

test('Escape and the back button ask to leave; yes ends the game; a touch plays again', async () => {
  const { page, cdp, errors, title } = await openGame(ctx.browser, ctx.server.url);
  await waitFrames(page, title, 90);
  const url = page.url();

  await page.keyboard.press('Escape');
  let s = await question(page, true);
  const touch = new Touch(cdp);
  const tap = async ([x, y]) => {
    const p = await cssPoint(page, x, y);
    await touch.tap(p.x, p.y);
  };
  await tap(s.exitQuestion.no);
  await question(page, false);

  // The browser's back button: the page stays, the game gets its back key.
  await page.evaluate(() => history.back());
  s = await question(page, true);
  assert.equal(page.url(), url);
  assert.ok(!(await page.evaluate(() => quellora.events)).some((e) => e.type === 'exit'));

  await tap(s.exitQuestion.yes);
  await waitFor(() => page.evaluate(() => quellora.events.some((e) => e.type === 'exit')), {
    what: 'the exit event',
  });
  const stopped = await gameState(page);
  await pause(500);
  assert.equal((await gameState(page)).frame, stopped.frame, 'the loop still steps the game');
  assert.equal(stopped.music.playing, false);
  // The play sign: white in the middle of a pink disc over the dimmed frame.
  const [r, g, b] = await middlePixel(page);
  assert.ok(r > 240 && g > 240 && b > 240, `middle pixel ${[r, g, b]}`);
  assert.deepEqual(errors, []);

  await tap([384, 512]);
  await waitFor(
    () =>
      page
        .evaluate(() => performance.getEntriesByType('navigation')[0]?.type === 'reload' && !!globalThis.quellora?.ready)
        .catch(() => false),
    { what: 'the page to load again' },
  );
  await page.evaluate(() => quellora.ready);
  await waitForScene(page, 'MainScene');
  await page.close();
});

test('a hidden page pauses the game and its music; shown again both go on', async () => {
  const { page, title } = await openGame(ctx.browser, ctx.server.url);
  await waitFrames(page, title, 90);
  const touch = new Touch(await page.createCDPSession());
  const p = await cssPoint(page, ...START);
  await touch.tap(p.x, p.y);
  const street = await waitForScene(page, 'Street');
  assert.equal(street.music.playing, true);
  const visibility = (state) =>
    page.evaluate((v) => {
      Object.defineProperty(document, 'visibilityState', { value: v, configurable: true });
      Object.defineProperty(document, 'hidden', { value: v === 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, state);

  await visibility('hidden');
  const hidden = await waitFor(async () => {
    const s = await gameState(page);
    return s.music.paused ? s : null;
  }, { what: 'the music to pause' });
  await pause(400);
  assert.equal((await gameState(page)).frame, hidden.frame, 'the game went on while hidden');

  await visibility('visible');
  const shown = await waitFor(async () => {
    const s = await gameState(page);
    return !s.music.paused && s.frame > hidden.frame + 10 ? s : null;
  }, { what: 'the game to go on' });
  assert.equal(shown.music.playing, true);
  await page.close();
});
