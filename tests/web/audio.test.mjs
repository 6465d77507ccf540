// audio.js in a real Chromium: nothing sounds before the first touch, the
// music asked for before it starts at the touch, loops, pauses where it was
// and resumes from there; effects play, stop by id and are capped like the
// desktop mixer's channels; each file is decoded once; a missing or broken
// file is a warning, never an exception.
import assert from 'node:assert/strict';
import { after, test } from 'node:test';

import { Touch, openPage, serveDir, sharedBrowser, waitFor } from './harness.mjs';
import { makeFixture } from './fixture.mjs';

let fixture;
const ctx = sharedBrowser(() => serveDir((fixture = makeFixture()).dir));
after(() => fixture?.remove());

const inspect = (page) => page.evaluate(() => quelloraAudio.inspect());

async function openUnlocked() {
  const o = await openPage(ctx.browser, ctx.server.url + 'index.html');
  const warnings = [];
  o.page.on('console', (m) => {
    if (m.type() === 'warn' || m.type() === 'warning') warnings.push(m.text());
  });
  await new Touch(o.cdp).tap(200, 300);
  await waitFor(async () => (await inspect(o.page)).context === 'running', { what: 'a running context' });
  return { ...o, warnings };
}

test('before the first touch: no context, music kept, effects dropped; the touch starts the music', async () => {
  const { page, cdp, errors } = await openPage(ctx.browser, ctx.server.url + 'index.html');
  await page.evaluate(() => {
    quelloraAudio.playMusic('sounds/long.wav', true);
    quelloraAudio.playEffect(1, 'sounds/effect.wav');
  });
  let s = await inspect(page);
  assert.equal(s.context, 'none');
  assert.equal(s.music.url, 'sounds/long.wav');
  assert.equal(s.music.playing, false);
  assert.deepEqual(s.effectIds, []);
  // The files are fetched already, to be decoded at the touch.
  assert.ok(s.fetched.includes('sounds/effect.wav'));

  await new Touch(cdp).tap(200, 300);
  s = await waitFor(async () => {
    const i = await inspect(page);
    return i.context === 'running' && i.music.playing && i.music.position > 0.05 && i;
  }, { what: 'the music to play after the touch' });
  assert.deepEqual(s.effectIds, [], 'an effect before the touch stays dropped');
  assert.deepEqual(errors, []);
  await page.close();
});

test('music loops, pauses where it is, resumes from there, and is replaced or stopped', async () => {
  const { page, errors } = await openUnlocked();
  // A 0.4 s track: after 0.6 s a looping one is still playing and wrapped.
  await page.evaluate(() => quelloraAudio.playMusic('sounds/music.wav', true));
  const t0 = Date.now();
  await waitFor(async () => (await inspect(page)).music.playing, { what: 'music' });
  await waitFor(async () => Date.now() - t0 > 600 && (await inspect(page)).music.playing, { what: 'a loop' });
  let s = await inspect(page);
  assert.ok(s.music.position < 0.4, `looped position ${s.music.position}`);

  await page.evaluate(() => quelloraAudio.playMusic('sounds/long.wav', true));
  await waitFor(async () => (await inspect(page)).music.position > 0.3, { what: 'the long track' });
  await page.evaluate(() => quelloraAudio.pauseMusic());
  const paused = await inspect(page);
  assert.equal(paused.music.paused, true);
  assert.equal(paused.music.playing, false);
  await page.evaluate(() => new Promise((ok) => setTimeout(ok, 300)));
  assert.equal((await inspect(page)).music.position, paused.music.position, 'a paused track stands still');

  await page.evaluate(() => quelloraAudio.resumeMusic());
  s = await inspect(page);
  assert.equal(s.music.playing, true);
  assert.ok(s.music.position >= paused.music.position && s.music.position < paused.music.position + 0.2,
    `resumed at ${s.music.position}, paused at ${paused.music.position}`);

  // Resume without a pause, and pause twice: no change, no error.
  await page.evaluate(() => {
    quelloraAudio.resumeMusic();
    quelloraAudio.pauseMusic();
    quelloraAudio.pauseMusic();
  });
  assert.equal((await inspect(page)).music.paused, true);
  await page.evaluate(() => quelloraAudio.stopMusic());
  assert.equal((await inspect(page)).music, null);
  await page.evaluate(() => quelloraAudio.resumeMusic());
  assert.equal((await inspect(page)).music, null, 'a stopped track does not come back');

  // A track that does not loop ends by itself; an empty name is a stop.
  await page.evaluate(() => quelloraAudio.playMusic('sounds/music.wav', false));
  await waitFor(async () => (await inspect(page)).music.playing, { what: 'the one-shot track' });
  await waitFor(async () => !(await inspect(page)).music.playing, { what: 'the one-shot track to end' });
  await page.evaluate(() => quelloraAudio.playMusic('', true));
  assert.equal((await inspect(page)).music, null);
  assert.deepEqual(errors, []);
  await page.close();
});

test('effects by id: play, stop, end by themselves, at most 16 at once, decoded once', async () => {
  const { page, errors } = await openUnlocked();
  await page.evaluate(() => quelloraAudio.playEffect(7, 'sounds/long.wav'));
  await waitFor(async () => (await inspect(page)).effects === 1, { what: 'effect 7' });
  await page.evaluate(() => quelloraAudio.stopEffect(7));
  assert.equal((await inspect(page)).effects, 0);
  await page.evaluate(() => quelloraAudio.stopEffect(7)); // twice: nothing

  // A short effect leaves the list when it ends.
  await page.evaluate(() => quelloraAudio.playEffect(8, 'sounds/effect.wav'));
  await waitFor(async () => (await inspect(page)).effectIds.includes(8), { what: 'effect 8' });
  await waitFor(async () => !(await inspect(page)).effectIds.includes(8), { what: 'effect 8 to end' });

  // Twenty at once: the mixer's sixteen channels play, the rest are dropped.
  await page.evaluate(() => {
    for (let id = 100; id < 120; ++id) quelloraAudio.playEffect(id, 'sounds/long.wav');
  });
  await waitFor(async () => (await inspect(page)).effects === 16, { what: '16 effects' });
  const s = await inspect(page);
  assert.deepEqual(s.effectIds, Array.from({ length: 16 }, (_, i) => 100 + i));
  // An effect stopped before its file is decoded never sounds.
  await page.evaluate(() => {
    for (let id = 100; id < 120; ++id) quelloraAudio.stopEffect(id);
    quelloraAudio.playEffect(200, 'sounds/effect.wav');
    quelloraAudio.stopEffect(200);
  });
  await page.evaluate(() => new Promise((ok) => setTimeout(ok, 100)));
  assert.equal((await inspect(page)).effects, 0);
  // long.wav and effect.wav: one decode each however often they played.
  assert.equal((await inspect(page)).decodes, 2);
  assert.deepEqual(errors, []);
  await page.close();
});

test('missing and broken files and odd calls warn and never throw', async () => {
  const { page, errors, warnings } = await openUnlocked();
  const thrown = await page.evaluate(() => {
    try {
      quelloraAudio.playEffect(1, 'sounds/nothing-here.wav');
      quelloraAudio.playEffect(2, 'sounds/broken.mp3');
      quelloraAudio.playMusic('sounds/broken.mp3', true);
      quelloraAudio.playEffect(3, null);
      quelloraAudio.stopEffect(undefined);
      quelloraAudio.setBackground(false);
      return null;
    } catch (e) {
      return String(e);
    }
  });
  assert.equal(thrown, null);
  await waitFor(() => warnings.some((w) => w.includes('broken.mp3')) && warnings.some((w) => w.includes('nothing-here.wav')),
    { what: 'two warnings' });
  const s = await inspect(page);
  assert.equal(s.music.playing, false);
  assert.equal(s.effects, 0);
  // Warned once per file, however often asked.
  await page.evaluate(() => quelloraAudio.playEffect(4, 'sounds/broken.mp3'));
  await page.evaluate(() => new Promise((ok) => setTimeout(ok, 100)));
  assert.equal(warnings.filter((w) => w.includes('broken.mp3')).length, 1, warnings.join('\n'));
  // The 404 is the browser's own report of the request, not the page's.
  assert.deepEqual(errors.filter((e) => !/404/.test(e)), []);
  await page.close();
});

test('the background suspends all sound and the foreground brings it back', async () => {
  const { page, errors } = await openUnlocked();
  await page.evaluate(() => quelloraAudio.playMusic('sounds/long.wav', true));
  await waitFor(async () => (await inspect(page)).music.playing, { what: 'music' });
  await page.evaluate(() => quelloraAudio.setBackground(true));
  await waitFor(async () => (await inspect(page)).context === 'suspended', { what: 'a suspended context' });
  const held = (await inspect(page)).music.position;
  await page.evaluate(() => new Promise((ok) => setTimeout(ok, 200)));
  assert.ok(Math.abs((await inspect(page)).music.position - held) < 0.02, 'no time passes in the background');
  // A touch in the background does not wake the sound.
  await page.evaluate(() => quelloraAudio.unlock());
  assert.equal((await inspect(page)).context, 'suspended');
  await page.evaluate(() => quelloraAudio.setBackground(false));
  await waitFor(async () => (await inspect(page)).context === 'running', { what: 'running again' });
  assert.deepEqual(errors, []);
  await page.close();
});
