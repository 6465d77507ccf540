// What the tests of the built page share: the page served from build/web,
// opened in real time to its title, game time read off the `state` line's
// frame count, and touches in the game's window points (768 x 1024, origin
// bottom-left, as the headless scripts give them).
import { existsSync } from 'node:fs';
import { join } from 'node:path';

import { GameTouch, gameState, openPage, serveDir, waitFor, waitForScene, webDir } from './harness.mjs';

export function pageDir() {
  const dir = webDir();
  if (!existsSync(join(dir, 'index.html'))) {
    throw new Error(`no web page in ${dir}: build it with scripts/web.sh`);
  }
  return dir;
}

export async function servePage(opts) {
  return serveDir(pageDir(), opts);
}

// The page opened in real time, on its title. The exit question (the
// browser's own box) is answered `exitAnswer` when it comes. `beforeLoad`
// (page, cdp) runs before the page is asked for, to watch its loading.
export async function openGame(browser, url, { device = 'phone', query = '', exitAnswer = false, beforeLoad } = {}) {
  const o = await openPage(browser, null, { device });
  o.page.on('dialog', (d) => (exitAnswer ? d.accept() : d.dismiss()).catch(() => {}));
  if (beforeLoad) await beforeLoad(o.page, o.cdp);
  await o.page.goto(url + 'index.html' + query, { waitUntil: 'load' });
  await o.page.waitForFunction(() => !!globalThis.quellora?.ready, { timeout: 30_000 });
  await o.page.evaluate(() => globalThis.quellora.ready);
  const title = await waitForScene(o.page, 'MainScene', { timeout: 30_000 });
  return { ...o, title, touch: new GameTouch(o.page, o.cdp) };
}

// Waits until the game has stepped `frames` more frames (1/60 s each) than
// in `since` (a state), and returns the state then.
export async function waitFrames(page, since, frames, { timeout = 20_000 } = {}) {
  return waitFor(
    async () => {
      const s = await gameState(page);
      return s.frame - since.frame >= frames ? s : null;
    },
    { timeout, what: `${frames} frames after frame ${since.frame}` },
  );
}

// Waits for the running scene to become `scene` and then for it to settle
// (its curtain and slide-ins take about a second), returning its state.
export async function arriveAt(page, scene, { settle = 72, timeout = 20_000 } = {}) {
  const s = await waitForScene(page, scene, { timeout });
  return waitFrames(page, s, settle);
}

// From the street, just opened from the title, into the first shop. Its
// button drifts left with the street (the whole overflow in 90 s of game
// time) and takes touches from the moment the street shows: (300, 349)
// lies on it from about 0.3 to 5.5 s of game time. 30 frames are at least
// 0.5 s of it, and at most 3 s however slowly they come (a page step is at
// most 0.1 s).
export async function enterFirstShop(page, touch, { timeout = 20_000 } = {}) {
  const street = await waitForScene(page, 'Street', { timeout });
  await waitFrames(page, street, 30, { timeout });
  await touch.tap(300, 349);
  return arriveAt(page, STAGES[0], { timeout });
}

// Window points of the buttons used below (768 x 1024).
export const START = [587, 491];
export const SETTINGS = [62, 819];
export const SOUND = [62, 709];
export const NEXT_STAGE = [722, 819];
export const STAGES = ['MianMoMake', 'FaceMake', 'MakeUp', 'DressUp', 'King'];
