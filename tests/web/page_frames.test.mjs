// The same game, byte for byte: scripts played by `quellora --headless` and
// through the page's test door (index.html?test) in Chromium, by both of
// its builds (with WebAssembly SIMD and, under ?nosimd, without), give the same
// `state` lines and the same PNG files at every `shot`. The scripts are a
// tour through the title, the street and the makeup stage with a stroke of
// lipstick, and random ones from the monkey's generator, at the default size
// and at others (the art is scaled to the window, so the scaling's
// arithmetic is compared too).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';

import { launch, openPage, repoRoot } from './harness.mjs';
import { servePage } from './page.mjs';

const exe = resolve(process.env.QUELLORA_EXE || join(repoRoot, 'build/release/platform/desktop/quellora'));
const assets = resolve(process.env.QUELLORA_ASSETS || join(repoRoot, 'build/release/assets'));
// The monkey's generator is built beside the game (tests/monkey).
const monkey = resolve(
  process.env.QUELLORA_MONKEY || join(dirname(exe), '..', '..', 'tests', 'monkey', 'quellora_monkey'),
);

// The makeup end-to-end test's walk into the stage and lipstick stroke.
const shared = (name) => readFileSync(join(repoRoot, 'tests', 'scripts', name), 'utf8');
const TO_MAKEUP = shared('street_to_makeup.script');
const LIPSTICK = shared('lipstick_stroke.script');
const TOUR = `# title, street, the makeup shop, lipstick on the lips
wait 1.5
shot title.png
state
tap 587 491
wait 1.5
shot street.png
${TO_MAKEUP}shot makeup.png
state
${LIPSTICK}shot lips.png
state
back
wait 1.5
shot back.png
state
`;

// A monkey script with a `shot` after every `state` line.
function monkeyScript(seed, events, size) {
  const text = execFileSync(monkey, ['--seed', String(seed), '--events', String(events), '--size', size], {
    encoding: 'utf8',
  });
  let n = 0;
  return text
    .split('\n')
    .map((line) => (line === 'state' ? `state\nshot m${String(++n).padStart(3, '0')}.png` : line))
    .join('\n');
}

// The script as the native runner plays it, in a fresh folder: its state
// lines (parsed) and each shot's bytes, by name.
function runNative(script, size) {
  const dir = mkdtempSync(join(tmpdir(), 'quellora-frames-'));
  try {
    writeFileSync(join(dir, 'script.txt'), script);
    const out = execFileSync(
      exe,
      ['--headless', '--script', 'script.txt', '--size', size, '--data', 'data', '--assets', assets],
      { cwd: dir, encoding: 'utf8', maxBuffer: 1 << 28 },
    );
    const states = out.split('\n').filter(Boolean).map((l) => JSON.parse(l));
    const shots = new Map();
    for (const line of script.split('\n')) {
      const m = /^shot (\S+)$/.exec(line);
      if (m) shots.set(m[1], readFileSync(join(dir, m[1])));
    }
    return { states, shots };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The same through the test door: the lines between shots go to run(), and
// each shot is the door's frame().
async function runWeb(page, script) {
  const states = [];
  const shots = new Map();
  let chunk = [];
  const play = async () => {
    states.push(...(await page.evaluate((t) => globalThis.quellora.run(t), chunk.join('\n'))));
    chunk = [];
  };
  for (const line of script.split('\n')) {
    const m = /^shot (\S+)$/.exec(line);
    if (!m) {
      chunk.push(line);
      continue;
    }
    await play();
    const png = await page.evaluate(async () => {
      const bytes = await globalThis.quellora.frame();
      let s = '';
      for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      return btoa(s);
    });
    shots.set(m[1], Buffer.from(png, 'base64'));
  }
  await play();
  return { states, shots };
}

let server, browser;

before(async () => {
  for (const f of [exe, monkey]) assert.ok(existsSync(f), `${f} is not built`);
  server = await servePage();
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

async function compare(script, size, { build = 'quellora-simd' } = {}) {
  const native = runNative(script, size);
  const query = build === 'quellora' ? '&nosimd' : '';
  const { page, errors } = await openPage(browser, `${server.url}index.html?test&size=${size}${query}`);
  try {
    await page.evaluate(() => globalThis.quellora.ready);
    assert.equal(await page.evaluate(() => globalThis.quellora.build), build);
    const web = await runWeb(page, script);
    assert.equal(web.states.length, native.states.length, 'state lines');
    web.states.forEach((s, i) => assert.deepEqual(s, native.states[i], `state line ${i + 1}`));
    assert.ok(native.shots.size > 0);
    for (const [name, bytes] of native.shots) {
      assert.ok(web.shots.get(name).equals(bytes), `${name} differs from the native frame`);
    }
    assert.deepEqual(errors, [], 'console errors');
    return native;
  } finally {
    await page.close();
  }
}

test('a tour to a stroke of lipstick draws the same frames and states as the native runner', async () => {
  const native = await compare(TOUR, '768x1024');
  // The tour did reach the stage and paint the lips there.
  assert.equal(native.states[2].scene, 'MakeUp');
  assert.ok(native.states[2].painted.MouthRed.opaque > 0);
});

test('the tour at another window size', async () => {
  await compare(TOUR, '600x800');
});

test('the build without WebAssembly SIMD draws the same frames', async () => {
  await compare(TOUR, '768x1024', { build: 'quellora' });
  await compare(TOUR, '540x960', { build: 'quellora' });
});

test('random play from the monkey, frames and states alike', async () => {
  for (const [seed, size] of [
    [11, '768x1024'],
    [13, '540x960'],
  ]) {
    const native = await compare(monkeyScript(seed, 500, size), size);
    assert.ok(native.states.some((s) => s.scene !== 'MainScene'), `seed ${seed} left the title`);
  }
});
