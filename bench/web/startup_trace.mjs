// Where a warm-cache start-up spends its time: the page opened once to fill
// the caches, then again under ?trace, which times each frame's step and
// drawing (ms from navigation start), up to the first frames of the title.
//   node bench/web/startup_trace.mjs [--query Q]
import { parseArgs } from 'node:util';

import { launch, waitForScene } from '../../tests/web/harness.mjs';
import { openGame, servePage } from '../../tests/web/page.mjs';

const { values: opt } = parseArgs({ options: { query: { type: 'string', default: '' } } });
const server = await servePage();
const browser = await launch();
try {
  const warm = await openGame(browser, server.url);
  await warm.page.evaluate(() => globalThis.quelloraOffline?.ready);
  await warm.page.close();
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  page.on('pageerror', (e) => console.log('pageerror', String(e)));
  await page.goto(server.url + 'index.html?trace' + (opt.query ? '&' + opt.query : ''), { waitUntil: 'load' });
  await waitForScene(page, 'MainScene', { timeout: 60_000 });
  const trace = await page.evaluate(() => globalThis.quellora.trace);
  const marks = await page.evaluate(() => performance.getEntriesByType('mark').map((m) => [m.name, Math.round(m.startTime)]));
  for (const m of marks) console.log('mark', ...m);
  console.log('frame at, step ms, drawing ms, scene');
  let inTitle = 0;
  for (const t of trace) {
    console.log(...t);
    if (t[3] === 'MainScene' && ++inTitle > 3) break;
  }
} finally {
  await browser.close();
  await server.stop();
}
