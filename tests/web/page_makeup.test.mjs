// A lipstick stroke by touch on the built page, in real time in a phone's
// viewport: into the makeup stage by the street and the toolbar, the table
// flicked to the lipsticks, lipstick 1 pulled onto the lips and drawn across
// them. The `state` line shows the lip layer painted, and the page's frame
// shows lipstick 1's colour where the strokes went.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { gameState, sharedBrowser, waitFor } from './harness.mjs';
import { NEXT_STAGE, START, arriveAt, enterFirstShop, openGame, servePage, waitFrames } from './page.mjs';

const ctx = sharedBrowser(servePage);

// Lipstick 1 is the 25th tool, on the table's sixth page.
const LIPSTICK = 24;
const LIP_PAGE = 6;

// The lip layer's centre on a 768 x 1024 window (stages/makeup/makeup_layout.h:
// face fractions -0.01 and -0.05 of the window, plus 4 points of art shift).
const LIP_CX = 384 - 0.01 * 768 + 4;
const LIP_CY = 512 - 0.05 * 1024;

test('a lipstick stroke by touch paints the lips', async () => {
  const { page, errors, touch, title } = await openGame(ctx.browser, ctx.server.url);
  await waitFrames(page, title, 90);
  await touch.tap(...START);
  await enterFirstShop(page, touch);
  await touch.tap(...NEXT_STAGE);
  await arriveAt(page, 'FaceMake');
  await touch.tap(...NEXT_STAGE);
  let s = await arriveAt(page, 'MakeUp', { settle: 90 });
  const before = s;
  assert.equal(before.painted.MouthRed, null);

  // Flicks to the left, one page each, until the lipsticks are on the table
  // and it has come to rest there.
  for (let flick = 0; flick < 8 && s.stage.m_nPage !== LIP_PAGE; ++flick) {
    const page0 = s.stage.m_nPage;
    await touch.drag(600, 60, 300, 60, 100);
    s = await waitFor(async () => {
      const now = await gameState(page);
      return now.stage.m_nPage !== page0 && now;
    }, { what: `a page after ${page0}` });
  }
  assert.equal(s.stage.m_nPage, LIP_PAGE);
  let last = null;
  const tool = await waitFor(async () => {
    const now = (await gameState(page)).stage.m_pItems[LIPSTICK];
    const still = last && now.x === last.x && now.y === last.y;
    last = now;
    return still && now.visible && now.x > 0 && now.x < 768 && now;
  }, { what: 'lipstick 1 at rest on the table' });

  // Off the table to the lips' left corner, then three strokes across them.
  await touch.drag(tool.x, tool.y, 368, 408, 500);
  await touch.drag(368, 408, 498, 408, 500);
  await touch.drag(383, 398, 483, 398, 300);
  await touch.drag(383, 418, 483, 418, 300);
  const after = await waitFrames(page, await gameState(page), 12);

  assert.equal(after.scene, 'MakeUp');
  assert.equal(after.stage.m_nCurTool, LIPSTICK);
  assert.equal(after.stage.m_bDragging, false);
  assert.notEqual(after.painted.MouthRed, null, 'the lip layer is painted');
  assert.equal(after.painted.MouthRed.w, 180);
  assert.notEqual(after.stage.m_pLipCanvas.hash, before.stage.m_pLipCanvas.hash);
  assert.equal(after.stage.m_pShadowCanvas.hash, before.stage.m_pShadowCanvas.hash, 'nothing else painted');

  // The frame against lipstick 1's own picture along the lips' middle row,
  // where it differs from the lipstick the lips wore before.
  const seen = await page.evaluate(async (cx, cy) => {
    const pixels = async (bytes) => {
      const bmp = await createImageBitmap(new Blob([bytes], { type: 'image/png' }), {
        colorSpaceConversion: 'none',
        premultiplyAlpha: 'none',
      });
      const c = new OffscreenCanvas(bmp.width, bmp.height);
      const g = c.getContext('2d');
      g.drawImage(bmp, 0, 0);
      return { w: bmp.width, h: bmp.height, d: g.getImageData(0, 0, bmp.width, bmp.height).data };
    };
    const asset = async (name) => pixels(await (await fetch('assets/makeup/kouhong/mouthhong/' + name)).arrayBuffer());
    const screen = await pixels(await globalThis.quellora.frame());
    const lip1 = await asset('kouhong1.png');
    const lip6 = await asset('kouhong6.png');
    const at = (img, x, y) => img.d.subarray((y * img.w + x) * 4, (y * img.w + x) * 4 + 4);
    const row = Math.floor(lip1.h / 2);
    let compared = 0;
    let matching = 0;
    for (let col = Math.floor(lip1.w / 2) - 40; col <= Math.floor(lip1.w / 2) + 40; ++col) {
      const want = at(lip1, col, row);
      const old = at(lip6, col, row);
      if (want[3] !== 255 || Math.abs(want[0] - old[0]) + Math.abs(want[1] - old[1]) < 40) continue;
      const x = Math.trunc(cx - lip1.w / 2 + col + 0.5);
      const y = Math.trunc(screen.h - (cy + lip1.h / 2 - row));
      const got = at(screen, x, y);
      ++compared;
      if ([0, 1, 2].every((k) => Math.abs(got[k] - want[k]) <= 16)) ++matching;
    }
    return { compared, matching, width: screen.w };
  }, LIP_CX, LIP_CY);
  assert.equal(seen.width, 768);
  assert.ok(seen.compared > 20, JSON.stringify(seen));
  assert.ok(seen.matching >= (seen.compared * 9) / 10, JSON.stringify(seen));
  assert.deepEqual(errors, []);
  await page.close();
});
