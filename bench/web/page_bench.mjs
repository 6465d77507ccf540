// The page benchmark: the web build against the native build, in one run,
// on one core; then the page as a phone would run it.
//   node bench/web/page_bench.mjs [--core N] [--frames N] [--rounds N] [--seconds S] [--throttle R] [--json FILE]
// (scripts: bench/web/README.md). Needs the release build (its
// quellora_frame_probe and asset tree), the web page (scripts/web.sh) and
// tests/web's packages (tests/web/install.sh).
//
// 1. Frame cost, wasm and native, Chromium and the probe pinned to the same
//    core, the same code timing the same frames (bench/frame_probe.h) after
//    the same script: the title redrawn whole, the makeup stage at rest and
//    redrawn whole, and a painting frame (a lipstick dab and its frame).
// 2. The first title frame after the page is opened again from a warm cache
//    (service worker and HTTP cache filled by a first visit).
// 3. Frames per second in real time with the CPU throttled R times (4: a
//    modest phone): the title, every stage at rest, painting in the makeup
//    stage and rinsing in the face spa.
import { execFileSync } from 'node:child_process';
import { chmodSync, existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { parseArgs } from 'node:util';

import { chromiumPath, gameState, launch, repoRoot, waitFor, waitForScene } from '../../tests/web/harness.mjs';
import { NEXT_STAGE, START, STAGES, arriveAt, openGame, servePage, waitFrames } from '../../tests/web/page.mjs';

const { values: opt } = parseArgs({
  options: {
    core: { type: 'string', default: '2' },
    frames: { type: 'string', default: '400' },
    rounds: { type: 'string', default: '3' },
    seconds: { type: 'string', default: '3' },
    throttle: { type: 'string', default: '4' },
    release: { type: 'string', default: join(repoRoot, 'build', 'release') },
    json: { type: 'string' },
    // Which parts to run: cost, first (warm-cache start), fps, cpu (Chromium's
    // CPU time per title frame).
    parts: { type: 'string', default: 'cost,first,fps' },
    // Warm-cache starts to time (the median and the spread are reported).
    starts: { type: 'string', default: '1' },
    // A query for the real-time page (e.g. display=... variants).
    query: { type: 'string', default: '' },
    // Also time each frame's step and drawing in the page (?trace) while
    // measuring frames per second.
    trace: { type: 'boolean', default: false },
    // The throttled part stops after the title (quicker turns between builds).
    'title-only': { type: 'boolean', default: false },
    // Cores (a taskset list, e.g. 8-11) for the throttled part's Chromium;
    // unset, it runs on all of the machine's.
    'fps-cores': { type: 'string', default: '' },
  },
});
const CORE = opt.core;
const FRAMES = Number(opt.frames);
const ROUNDS = Math.max(1, Number(opt.rounds));
const SECONDS = Number(opt.seconds);
const THROTTLE = Number(opt.throttle);
const probe = join(opt.release, 'bench', 'web', 'quellora_frame_probe');
const assets = process.env.QUELLORA_ASSETS || join(opt.release, 'assets');
const scripts = join(repoRoot, 'bench', 'web', 'scripts');
for (const [what, p] of [['the native probe', probe], ['the asset tree', assets]]) {
  if (!existsSync(p)) throw new Error(`no ${what} at ${p}: build the release preset first`);
}

const results = {
  core: Number(CORE), frames: FRAMES, throttle: THROTTLE, cost: [], firstTitleMs: null, firstTitleOneCoreMs: null, fps: [], titleCpuMs: [],
};

// The frame-cost cases: a script to the state, then the probe's kind.
const CASES = [
  { name: 'title, whole redraw', script: 'title.txt', kind: 'whole' },
  { name: 'title at rest', script: 'title.txt', kind: 'rest' },
  { name: 'makeup at rest', script: 'makeup.txt', kind: 'rest' },
  { name: 'makeup, whole redraw', script: 'makeup.txt', kind: 'whole' },
  { name: 'makeup, painting frame', script: 'makeup_paint.txt', kind: 'paint' },
];

function native(c) {
  const out = execFileSync('taskset', ['-c', CORE, probe, '--assets', assets, '--script', join(scripts, c.script),
    '--kind', c.kind, '--frames', String(FRAMES)], { encoding: 'utf8' });
  return JSON.parse(out.trim().split('\n').pop()).median_ms;
}

// Chromium and every process it starts, on the one core.
function pinnedChromium(cores = CORE) {
  const dir = mkdtempSync(join(tmpdir(), 'quellora-bench-'));
  const wrapper = join(dir, 'chromium');
  writeFileSync(wrapper, `#!/bin/sh\nexec taskset -c ${cores} ${chromiumPath()} "$@"\n`);
  chmodSync(wrapper, 0o755);
  return { wrapper, remove: () => rmSync(dir, { recursive: true, force: true }) };
}

async function wasm(browser, url, c) {
  const page = await browser.newPage();
  await page.goto(url + 'index.html?test', { waitUntil: 'load' });
  await page.waitForFunction(() => !!globalThis.quellora?.ready, { timeout: 30_000 });
  await page.evaluate(() => globalThis.quellora.ready);
  if ((await page.evaluate(() => typeof globalThis.quellora.time)) !== 'function') {
    console.warn('the page\'s test door has no quellora.time(kind, frames): no wasm figures');
    await page.close();
    return null;
  }
  await page.evaluate((text) => globalThis.quellora.run(text), readFileSync(join(scripts, c.script), 'utf8'));
  const ms = await page.evaluate((kind, n) => globalThis.quellora.time(kind, n), c.kind, FRAMES);
  await page.close();
  return ms;
}

// Frames the game stepped per second of wall time over `seconds`, while
// `during` (if any) runs, e.g. a finger moving.
async function fps(page, seconds, during) {
  const s0 = await gameState(page);
  const t0 = Date.now();
  const stop = { now: false };
  const busy = during ? during(stop) : null;
  await new Promise((ok) => setTimeout(ok, seconds * 1000));
  stop.now = true;
  await busy;
  const s1 = await gameState(page);
  return ((s1.frame - s0.frame) * 1000) / (Date.now() - t0);
}

// A finger moving back and forth along a row, one move per display frame,
// until told to stop; the finger stays down.
function sweep(touch, y, x0, x1) {
  return async (stop) => {
    const geo = await touch.geometry();
    let x = x0;
    let dir = 1;
    while (!stop.now) {
      x += dir * 6;
      if (x > x1 || x < x0) dir = -dir;
      const p = { x: geo.left + (x / geo.w) * geo.width, y: geo.top + (1 - y / geo.h) * geo.height };
      await touch.touch.move(p.x, p.y);
      await new Promise((ok) => setTimeout(ok, 16));
    }
  };
}

// Opens the page once to fill the caches (service worker, HTTP), then
// `times` times again, and returns for each when its first title frame was
// shown (the page's quellora:title mark, ms from navigation start), with the
// start-up's other marks (module, assets, started) beside it.
async function firstTitleFromWarmCache(browser, url, times = 1) {
  const warm = await openGame(browser, url);
  await warm.page.evaluate(() => globalThis.quelloraOffline?.ready);
  await warm.page.close();
  const runs = [];
  for (let i = 0; i < times; ++i) {
    const again = await browser.newPage();
    await again.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await again.goto(url + 'index.html', { waitUntil: 'load' });
    await waitForScene(again, 'MainScene', { timeout: 60_000 });
    const marks = await waitFor(() => again.evaluate(() => {
      const at = (name) => performance.getEntriesByName('quellora:' + name)[0]?.startTime ?? null;
      const title = at('title');
      return title == null ? null : { title, module: at('module'), assets: at('assets'), started: at('started') };
    }), { timeout: 5_000, what: 'the quellora:title mark' }).catch(() => null);
    await again.close();
    if (marks) runs.push(marks);
  }
  return runs;
}

const mean = (v) => (v.length ? v.reduce((a, b) => a + b, 0) / v.length : null);
const median = (v) => (v.length ? [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)] : null);
const PARTS = new Set(opt.parts.split(','));
const STARTS = Math.max(1, Number(opt.starts));

async function main() {
  const chromium = pinnedChromium();
  process.env.CHROMIUM = chromium.wrapper;
  const server = await servePage();
  const browser = await launch();
  try {
    // 1. Frame cost: native and wasm in turns, ROUNDS times, so that both
    // see the machine alike; the medians of the rounds.
    for (const c of PARTS.has('cost') ? CASES : []) {
      const n = [];
      const w = [];
      for (let r = 0; r < ROUNDS; ++r) {
        n.push(native(c));
        w.push(await wasm(browser, server.url, c));
      }
      const wm = w.includes(null) ? null : median(w);
      results.cost.push({ case: c.name, native_ms: median(n), wasm_ms: wm, ratio: wm == null ? null : wm / median(n) });
    }

    // 2. First title frame from a warm cache, on the one core.
    if (PARTS.has('first')) {
      results.firstTitleOneCoreRuns = await firstTitleFromWarmCache(browser, server.url, STARTS);
      results.firstTitleOneCoreMs = median(results.firstTitleOneCoreRuns.map((r) => r.title));
    }
  } finally {
    await browser.close();
    chromium.remove();
  }

  // 3. Throttled real time, on the machine's cores (a phone has several),
  // or on those --fps-cores names.
  const phoneCores = opt['fps-cores'] ? pinnedChromium(opt['fps-cores']) : null;
  if (phoneCores) process.env.CHROMIUM = phoneCores.wrapper;
  else delete process.env.CHROMIUM;
  const phone = await launch();
  try {
    if (PARTS.has('first')) {
      results.firstTitleRuns = await firstTitleFromWarmCache(phone, server.url, STARTS);
      results.firstTitleMs = median(results.firstTitleRuns.map((r) => r.title));
    }
    await throttled(phone, server.url);
    await titleCpu(phone, server.url);
  } finally {
    await phone.close();
    phoneCores?.remove();
    await server.stop();
  }
  report();
}

// CPU time (user + system, in clock ticks) of a process and all it started.
function treeTicks(root) {
  const children = new Map();
  const ticks = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^[0-9]+$/.test(name)) continue;
    let stat;
    try {
      stat = readFileSync(`/proc/${name}/stat`, 'utf8');
    } catch {
      continue; // gone meanwhile
    }
    const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    const pid = Number(name);
    const parent = Number(f[1]);
    ticks.set(pid, Number(f[11]) + Number(f[12]));
    if (!children.has(parent)) children.set(parent, []);
    children.get(parent).push(pid);
  }
  let sum = 0;
  const walk = (pid) => {
    sum += ticks.get(pid) || 0;
    for (const c of children.get(pid) || []) walk(c);
  };
  walk(root);
  return sum;
}

// 4. What a title frame costs the whole browser (every Chromium process:
// the page's script and wasm, the compositor, the display), unthrottled,
// in CPU milliseconds per frame the game stepped: CPU time rather than
// frames per second, so that a busy machine's waiting does not count.
async function titleCpu(phone, url) {
  if (!PARTS.has('cpu')) return;
  const root = phone.process()?.pid;
  if (!root) return;
  const hz = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }).trim()) || 100;
  const g = await openGame(phone, url);
  await waitFrames(g.page, g.title, 90, { timeout: 60_000 });
  for (let r = 0; r < ROUNDS; ++r) {
    const s0 = await gameState(g.page);
    const c0 = treeTicks(root);
    await new Promise((ok) => setTimeout(ok, SECONDS * 1000));
    const s1 = await gameState(g.page);
    const c1 = treeTicks(root);
    results.titleCpuMs.push(((c1 - c0) * 1000) / hz / Math.max(1, s1.frame - s0.frame));
  }
  await g.page.close();
}

// 3. Frames per second in real time, throttled.
async function throttled(phone, url) {
  if (!PARTS.has('fps')) return;
  {
    const query = [opt.query, opt.trace ? 'trace' : ''].filter((q) => q).join('&');
    const g = await openGame(phone, url, { query: query ? '?' + query : '' });
    const { page, cdp, touch } = g;
    // Throttled while measuring only: the way between scenes is played at
    // full speed, so that its gestures land as in the tests.
    const measure = async (where, during) => {
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: THROTTLE });
      try {
        const from = opt.trace ? await page.evaluate(() => globalThis.quellora.trace.length) : 0;
        const row = { where, fps: await fps(page, SECONDS, during) };
        if (opt.trace) {
          // Throttled milliseconds of the game's step and of the page's drawing per frame.
          const t = await page.evaluate((n) => globalThis.quellora.trace.slice(n).map((e) => [e[1], e[2]]), from);
          row.stepMs = median(t.map((e) => e[0]));
          row.drawMs = median(t.map((e) => e[1]));
          row.stepMean = mean(t.map((e) => e[0]));
          row.drawMean = mean(t.map((e) => e[1]));
        }
        results.fps.push(row);
      } finally {
        await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
      }
    };
    await waitFrames(page, g.title, 90, { timeout: 60_000 });
    await measure('title');
    if (opt['title-only']) return;
    await touch.tap(...START);
    const street = await waitForScene(page, 'Street', { timeout: 60_000 });
    await waitFrames(page, street, 30, { timeout: 60_000 });
    await touch.tap(300, 349);
    await arriveAt(page, STAGES[0], { settle: 90, timeout: 60_000 });
    await measure(STAGES[0] + ' at rest');
    await touch.tap(...NEXT_STAGE);
    for (let k = 1; k < STAGES.length; ++k) {
      if (k > 1) await touch.tap(...NEXT_STAGE);
      await arriveAt(page, STAGES[k], { settle: 90, timeout: 60_000 });
      await measure(STAGES[k] + ' at rest');
      if (STAGES[k] === 'FaceMake') {
        // The sponge spreads the first mask, then the first shower rinses.
        const items = (await gameState(page)).stage.m_pItems;
        const sponge = items[0];
        // Up off the table first: a sideways start would swipe the table.
        await touch.drag(sponge.x, sponge.y, sponge.x, sponge.y + 26, 50);
        await touch.drag(sponge.x, sponge.y + 26, 230, 470, 200);
        await touch.drag(230, 470, 530, 470, 300);
        const shower = (await gameState(page)).stage.m_pItems[1];
        const geo = await touch.geometry();
        const css = (x, y) => ({ x: geo.left + (x / geo.w) * geo.width, y: geo.top + (1 - y / geo.h) * geo.height });
        let p = css(shower.x, shower.y);
        await touch.touch.down(p.x, p.y);
        p = css(shower.x, shower.y + 20);
        await touch.touch.move(p.x, p.y);
        p = css(230, 400);
        await touch.touch.move(p.x, p.y);
        await measure('FaceMake rinsing', sweep(touch, 400, 230, 330));
        await touch.touch.up();
      }
      if (STAGES[k] === 'MakeUp') {
        let s = await gameState(page);
        for (let f = 0; f < 8 && s.stage.m_nPage !== 6; ++f) {
          const p0 = s.stage.m_nPage;
          await touch.drag(600, 60, 300, 60, 100);
          s = await waitFor(async () => {
            const now = await gameState(page);
            return now.stage.m_nPage !== p0 && now;
          }, { timeout: 20_000, what: 'a page turn' });
        }
        await waitFrames(page, s, 30, { timeout: 60_000 });
        const tool = (await gameState(page)).stage.m_pItems[24];
        const geo = await touch.geometry();
        const css = (x, y) => ({ x: geo.left + (x / geo.w) * geo.width, y: geo.top + (1 - y / geo.h) * geo.height });
        let p = css(tool.x, tool.y);
        await touch.touch.down(p.x, p.y);
        for (let i = 1; i <= 8; ++i) {
          p = css(tool.x, tool.y + 12 * i);
          await touch.touch.move(p.x, p.y);
        }
        p = css(430, 408);
        await touch.touch.move(p.x, p.y);
        await measure('MakeUp painting', sweep(touch, 408, 400, 470));
        await touch.touch.up();
      }
    }
  }
}

function report() {
  const f = (v, d = 2) => (v == null ? 'n/a' : v.toFixed(d));
  console.log(`\nFrame cost on core ${CORE}, ms per frame (median of ${FRAMES / 10} runs of 10 frames, median of ${ROUNDS} rounds):`);
  console.log('case                          native    wasm   wasm/native');
  for (const r of results.cost) {
    console.log(`${r.case.padEnd(28)} ${f(r.native_ms, 3).padStart(7)} ${f(r.wasm_ms, 3).padStart(7)}   ${f(r.ratio)}`);
  }
  const spread = (runs, key) => {
    const v = (runs || []).map((r) => r[key]).filter((x) => x != null);
    return v.length ? `${f(median(v), 0)} (${f(Math.min(...v), 0)}-${f(Math.max(...v), 0)})` : 'n/a';
  };
  console.log(`\nFirst title frame from a warm cache, ms after navigation start, median (range) of ${STARTS}:`);
  for (const [what, runs] of [['on the machine\'s cores', results.firstTitleRuns], ['Chromium on one core', results.firstTitleOneCoreRuns]]) {
    console.log(`${what.padEnd(24)} title ${spread(runs, 'title')}  module ${spread(runs, 'module')}  ` +
      `assets ${spread(runs, 'assets')}  started ${spread(runs, 'started')}`);
  }
  console.log(`\nFrames per second, CPU throttled ${THROTTLE}x (${SECONDS} s each):`);
  for (const r of results.fps) {
    const split = r.stepMs == null ? ''
      : `   step ${f(r.stepMs, 1)} ms, drawing ${f(r.drawMs, 1)} ms (medians; means ${f(r.stepMean)}, ${f(r.drawMean)})`;
    console.log(`${r.where.padEnd(28)} ${f(r.fps, 1)}${split}`);
  }
  if (results.titleCpuMs.length) {
    console.log(`\nChromium's CPU ms per title frame, unthrottled: ${results.titleCpuMs.map((v) => f(v)).join(', ')}`);
  }
  if (opt.json) writeFileSync(opt.json, JSON.stringify(results, null, 2));
}

await main();
