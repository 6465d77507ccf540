// A folder that holds the shell's own scripts (platform/web/shell) around a
// stand-in page (fixtures/index.html) and a few sounds made here, with a
// files.json like the build's: for testing audio.js, sw.js, register_sw.js
// and save_button.js without building the game.
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { deflateSync } from 'node:zlib';

import { repoRoot } from './harness.mjs';

export const SHELL = join(repoRoot, 'platform', 'web', 'shell');
const SHELL_FILES = ['audio.js', 'sw.js', 'register_sw.js', 'save_button.js', 'manifest.webmanifest'];

// A 16-bit mono PCM WAV of a sine tone.
export function toneWav(seconds, hz = 440, rate = 22050) {
  const n = Math.round(seconds * rate);
  const b = Buffer.alloc(44 + n * 2);
  b.write('RIFF', 0);
  b.writeUInt32LE(36 + n * 2, 4);
  b.write('WAVEfmt ', 8);
  b.writeUInt32LE(16, 16);
  b.writeUInt16LE(1, 20); // PCM
  b.writeUInt16LE(1, 22); // mono
  b.writeUInt32LE(rate, 24);
  b.writeUInt32LE(rate * 2, 28);
  b.writeUInt16LE(2, 32);
  b.writeUInt16LE(16, 34);
  b.write('data', 36);
  b.writeUInt32LE(n * 2, 40);
  for (let i = 0; i < n; ++i) {
    b.writeInt16LE(Math.round(Math.sin((2 * Math.PI * hz * i) / rate) * 12000), 44 + i * 2);
  }
  return b;
}

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

// A PNG of one colour, w x h (RGBA 8-bit).
export function solidPng(w, h, [r, g, b, a] = [201, 167, 242, 255]) {
  const chunk = (type, data) => {
    const len = Buffer.alloc(4);
    len.writeUInt32BE(data.length);
    const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(body));
    return Buffer.concat([len, body, crc]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(w, 0);
  ihdr.writeUInt32BE(h, 4);
  ihdr[8] = 8; // bit depth
  ihdr[9] = 6; // RGBA
  const row = Buffer.alloc(1 + w * 4);
  for (let x = 0; x < w; ++x) row.set([r, g, b, a], 1 + x * 4);
  const raw = Buffer.concat(Array.from({ length: h }, () => row));
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', ihdr),
    chunk('IDAT', deflateSync(raw)),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

function listFiles(dir) {
  const out = [];
  const walk = (d) => {
    for (const name of readdirSync(d)) {
      const p = join(d, name);
      if (statSync(p).isDirectory()) walk(p);
      else out.push(relative(dir, p).split('\\').join('/'));
    }
  };
  walk(dir);
  return out.sort();
}

// Writes files.json for everything in `dir`, its version a hash of the
// files' contents (as the build does).
export function writeFileList(dir) {
  const files = listFiles(dir).filter((f) => f !== 'files.json');
  const h = createHash('sha256');
  for (const f of files) h.update(f + '\0').update(readFileSync(join(dir, f)));
  const version = h.digest('hex').slice(0, 16);
  writeFileSync(join(dir, 'files.json'), JSON.stringify({ version, files }));
  return version;
}

// A fresh fixture folder; remove() deletes it.
export function makeFixture() {
  const dir = mkdtempSync(join(tmpdir(), 'quellora-web-fixture-'));
  copyFileSync(join(repoRoot, 'tests', 'web', 'fixtures', 'index.html'), join(dir, 'index.html'));
  for (const f of SHELL_FILES) copyFileSync(join(SHELL, f), join(dir, f));
  mkdirSync(join(dir, 'icons'));
  for (const size of [192, 512]) {
    writeFileSync(join(dir, 'icons', `icon-${size}.png`), solidPng(size, size));
    writeFileSync(join(dir, 'icons', `icon-maskable-${size}.png`), solidPng(size, size));
  }
  // The game's two builds, as the page has them (the worker keeps the one
  // this browser runs).
  for (const f of ['game.js', 'game.wasm', 'game-simd.js', 'game-simd.wasm']) writeFileSync(join(dir, f), `// ${f}\n`);
  mkdirSync(join(dir, 'sounds'));
  writeFileSync(join(dir, 'sounds', 'music.wav'), toneWav(0.4, 330));
  writeFileSync(join(dir, 'sounds', 'long.wav'), toneWav(3, 330));
  writeFileSync(join(dir, 'sounds', 'effect.wav'), toneWav(0.25, 660));
  writeFileSync(join(dir, 'sounds', 'broken.mp3'), Buffer.from('this is no sound at all'));
  const version = writeFileList(dir);
  return { dir, version, remove: () => rmSync(dir, { recursive: true, force: true }) };
}
