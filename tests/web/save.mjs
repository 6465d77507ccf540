// The save button's checks, shared by the stand-in page's test and the real
// page's: where the button lies, and a download made by touching it.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { Touch, waitFor } from './harness.mjs';

function overlap(a, b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The shown button's and the canvas's boxes (CSS px), after checking that
// the button is whole inside the viewport and clear of the game's picture.
export async function buttonBox(page) {
  const box = await waitFor(
    () =>
      page.evaluate(() => {
        const b = document.getElementById('save');
        const c = document.getElementById('game');
        if (!b || !c || getComputedStyle(b).display === 'none') return null;
        const r = (e) => {
          const x = e.getBoundingClientRect();
          return { x: x.left, y: x.top, width: x.width, height: x.height };
        };
        return { button: r(b), canvas: r(c), vw: innerWidth, vh: innerHeight };
      }),
    { what: 'the save button to show' },
  );
  const { button, canvas, vw, vh } = box;
  assert.ok(button.width >= 40 && button.height >= 40, 'a finger-sized button');
  assert.ok(button.x >= 0 && button.y >= 0 && button.x + button.width <= vw && button.y + button.height <= vh,
    `inside the viewport: ${JSON.stringify(box)}`);
  assert.ok(!overlap(button, canvas), `clear of the picture: ${JSON.stringify(box)}`);
  return box;
}

// Touches the button and returns the downloaded file's name and bytes.
export async function saveByTouch(browser, page, cdp, button) {
  const dir = mkdtempSync(join(tmpdir(), 'quellora-save-'));
  const session = await browser.target().createCDPSession();
  try {
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir, eventsEnabled: true });
    let name = null;
    let done = false;
    session.on('Browser.downloadWillBegin', (e) => (name = e.suggestedFilename));
    session.on('Browser.downloadProgress', (e) => {
      if (e.state === 'completed') done = true;
    });
    await new Touch(cdp).tap(button.x + button.width / 2, button.y + button.height / 2);
    await waitFor(() => done && name, { what: 'the download' });
    const files = readdirSync(dir);
    assert.deepEqual(files, [name]);
    return { file: name, bytes: readFileSync(join(dir, name)) };
  } finally {
    await session.send('Browser.setDownloadBehavior', { behavior: 'default' }).catch(() => {});
    await session.detach().catch(() => {});
    rmSync(dir, { recursive: true, force: true });
  }
}
