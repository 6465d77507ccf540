// What the browser tests and the page benchmark share: a small static server
// for build/web on 127.0.0.1, Debian's Chromium started headless through
// puppeteer-core, phone and tablet viewports with touch, real touches sent
// through the DevTools protocol, and the page's console errors collected.
import { createHash } from 'node:crypto';
import { createReadStream, existsSync, mkdtempSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';

import puppeteer from 'puppeteer-core';

const here = fileURLToPath(new URL('.', import.meta.url));
export const repoRoot = resolve(here, '..', '..');

// The folder the page was built into: QUELLORA_WEB when set (ctest sets it).
export function webDir() {
  return resolve(process.env.QUELLORA_WEB || join(repoRoot, 'build', 'web'));
}

export const MIME = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.mp3': 'audio/mpeg',
  '.wav': 'audio/wav',
  '.ogg': 'audio/ogg',
  '.txt': 'text/plain; charset=utf-8',
  '.xml': 'application/xml; charset=utf-8',
  '.plist': 'application/xml; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
};

// Serves `dir` on 127.0.0.1 at a free port. Every answer may be kept by the
// browser but is revalidated (no-cache + ETag), as the real server does, so
// the service worker's precache of what the page already loaded costs 304s.
// `isolate` adds the cross-origin isolation headers a threaded build needs.
// stop() closes the server and every open connection, so the page is
// really offline afterwards.
export async function serveDir(dir, { isolate = false } = {}) {
  const root = resolve(dir);
  const sockets = new Set();
  const log = [];
  const server = createServer((req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    log.push(path);
    if (file !== root && !file.startsWith(root + sep)) {
      res.writeHead(403).end();
      return;
    }
    let st;
    try {
      st = statSync(file);
    } catch {
      st = null;
    }
    if (!st || !st.isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    const etag = '"' + st.size.toString(16) + '-' + Math.floor(st.mtimeMs).toString(16) + '"';
    const headers = {
      'Content-Type': MIME[extname(file).toLowerCase()] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: etag,
      'Last-Modified': st.mtime.toUTCString(),
    };
    if (isolate) {
      headers['Cross-Origin-Opener-Policy'] = 'same-origin';
      headers['Cross-Origin-Embedder-Policy'] = 'require-corp';
    }
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, headers).end();
      return;
    }
    headers['Content-Length'] = st.size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') res.end();
    else createReadStream(file).pipe(res);
  });
  // Bytes written to closed connections; open ones are added on demand.
  let closedBytes = 0;
  server.on('connection', (s) => {
    sockets.add(s);
    s.on('close', () => {
      closedBytes += s.bytesWritten;
      sockets.delete(s);
    });
  });
  await new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(0, '127.0.0.1', ok);
  });
  const { port } = server.address();
  let stopped = false;
  return {
    url: `http://127.0.0.1:${port}/`,
    port,
    log,
    // Everything sent so far, headers included: what crossed the wire to
    // the page and its service worker alike.
    bytesSent() {
      let n = closedBytes;
      for (const s of sockets) n += s.bytesWritten;
      return n;
    },
    async stop() {
      if (stopped) return;
      stopped = true;
      const closed = new Promise((ok) => server.close(ok));
      for (const s of sockets) s.destroy();
      await closed;
    },
  };
}

export const DEVICES = {
  // A modern phone held upright.
  phone: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  // A tablet held upright.
  tablet: { width: 820, height: 1180, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
};

export function chromiumPath() {
  for (const p of [process.env.CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser']) {
    if (p && existsSync(p)) return p;
  }
  return null;
}

// Chromium headless with a profile of its own (removed on close()). The
// background-networking switches keep it from calling out on a machine
// without a network.
export async function launch({ args = [] } = {}) {
  const executablePath = chromiumPath();
  if (!executablePath) throw new Error('no Chromium: install Debian\'s chromium or set CHROMIUM');
  const profile = mkdtempSync(join(tmpdir(), 'quellora-chromium-'));
  const flags = [
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-default-apps',
    '--mute-audio',
    '--autoplay-policy=user-gesture-required',
    ...args,
  ];
  // Chromium refuses to start as root with its sandbox; users are not root.
  if (process.getuid?.() === 0) flags.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath,
    headless: true,
    userDataDir: profile,
    args: flags,
    protocolTimeout: 60_000,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    try {
      await close();
    } finally {
      rmSync(profile, { recursive: true, force: true });
    }
  };
  return browser;
}

// One Chromium and one server for all the tests of a file: `serve()` starts
// the server before the first test; after the last, the browser is closed
// and the server stopped. The object returned holds both (`browser`,
// `server`) from the first test on.
export function sharedBrowser(serve) {
  const shared = {};
  before(async () => {
    shared.server = await serve();
    shared.browser = await launch();
  });
  after(async () => {
    await shared.browser?.close();
    await shared.server?.stop();
  });
  return shared;
}

// A new tab in `device`'s viewport, with a DevTools session for touches and
// the page's console errors and uncaught exceptions gathered in `errors`.
export async function openPage(browser, url, { device = 'phone', wait = true } = {}) {
  const page = await browser.newPage();
  const errors = [];
  page.on('console', (m) => {
    if (m.type() !== 'error') return;
    const where = m.location()?.url;
    errors.push(where ? `${m.text()} (${where})` : m.text());
  });
  page.on('pageerror', (e) => errors.push(String(e?.message ?? e)));
  await page.setViewport(DEVICES[device]);
  const cdp = await page.createCDPSession();
  if (url) await page.goto(url, { waitUntil: wait ? 'load' : 'domcontentloaded' });
  return { page, cdp, errors };
}

// Waits until `check()` (async) returns something truthy and returns it, or
// fails after `timeout` ms with the last value seen.
export async function waitFor(check, { timeout = 15_000, interval = 50, what = 'condition' } = {}) {
  const end = Date.now() + timeout;
  let last;
  for (;;) {
    try {
      last = await check();
      if (last) return last;
    } catch (e) {
      last = e;
    }
    if (Date.now() > end) {
      const seen = last instanceof Error ? last.message : JSON.stringify(last);
      throw new Error(`timed out after ${timeout} ms waiting for ${what} (last: ${seen})`);
    }
    await new Promise((ok) => setTimeout(ok, interval));
  }
}

const pause = (ms) => new Promise((ok) => setTimeout(ok, ms));

// Real touches through the DevTools protocol, in CSS pixels of the viewport.
// Chromium turns them into the same touch events a finger makes.
export class Touch {
  constructor(cdp) {
    this.cdp = cdp;
  }
  async down(x, y, id = 1) {
    await this.cdp.send('Input.dispatchTouchEvent', {
      type: 'touchStart',
      touchPoints: [{ x, y, id, radiusX: 4, radiusY: 4, force: 1 }],
    });
  }
  async move(x, y, id = 1) {
    await this.cdp.send('Input.dispatchTouchEvent', {
      type: 'touchMove',
      touchPoints: [{ x, y, id, radiusX: 4, radiusY: 4, force: 1 }],
    });
  }
  async up() {
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
  // Several fingers at once: `points` is [{x, y, id}], sent as one event.
  async send(type, points) {
    await this.cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: points.map((p) => ({ radiusX: 4, radiusY: 4, force: 1, ...p })),
    });
  }
  // A finger that stays down for `holdMs` (a frame or two, as a child taps).
  async tap(x, y, { holdMs = 50 } = {}) {
    await this.down(x, y);
    await pause(holdMs);
    await this.up();
  }
  // A finger moved from (x1, y1) to (x2, y2) over `ms`, one move per
  // display frame, so the game sees the speed a hand would give it.
  async drag(x1, y1, x2, y2, ms, { stepMs = 16 } = {}) {
    await this.down(x1, y1);
    const start = Date.now();
    for (;;) {
      await pause(stepMs);
      const t = Math.min(1, (Date.now() - start) / ms);
      await this.move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
      if (t >= 1) break;
    }
    await this.up();
  }
}

// Where the game's canvas lies (CSS pixels) and its size in game points:
// window.quellora.size when the page exposes it, else the canvas's own
// pixel size divided down to the default 768 points wide.
export async function canvasGeometry(page) {
  return page.evaluate(() => {
    const c = document.getElementById('game');
    if (!c) return null;
    const r = c.getBoundingClientRect();
    const size = globalThis.quellora?.size ?? null;
    const w = size?.w ?? 768;
    const h = size?.h ?? Math.round((768 * c.height) / Math.max(1, c.width));
    return { left: r.left, top: r.top, width: r.width, height: r.height, w, h };
  });
}

// Game window points (origin bottom-left, as in the headless scripts) to
// CSS pixels of the viewport.
export function toCss(geo, x, y) {
  return {
    x: geo.left + (x / geo.w) * geo.width,
    y: geo.top + (1 - y / geo.h) * geo.height,
  };
}

// Touches in game points: the same coordinates the headless scripts use.
export class GameTouch {
  constructor(page, cdp) {
    this.page = page;
    this.touch = new Touch(cdp);
  }
  async geometry() {
    this.geo = await canvasGeometry(this.page);
    if (!this.geo) throw new Error('the page has no canvas#game');
    return this.geo;
  }
  async tap(x, y, opts) {
    const geo = this.geo ?? (await this.geometry());
    const p = toCss(geo, x, y);
    await this.touch.tap(p.x, p.y, opts);
  }
  async drag(x1, y1, x2, y2, ms, opts) {
    const geo = this.geo ?? (await this.geometry());
    const a = toCss(geo, x1, y1);
    const b = toCss(geo, x2, y2);
    await this.touch.drag(a.x, a.y, b.x, b.y, ms, opts);
  }
}

// The real-time page's current `state` object.
export async function gameState(page) {
  return page.evaluate(async () => {
    const s = await globalThis.quellora.state();
    return typeof s === 'string' ? JSON.parse(s) : s;
  });
}

// Waits for the running scene to be `scene` (a name or a predicate on the
// state) and returns that state.
export async function waitForScene(page, scene, { timeout = 20_000 } = {}) {
  const ok = typeof scene === 'function' ? scene : (s) => s.scene === scene;
  return waitFor(
    async () => {
      const s = await gameState(page);
      return ok(s) ? s : null;
    },
    { timeout, what: `scene ${typeof scene === 'function' ? '(predicate)' : scene}` },
  );
}

// The page's current frame as PNG bytes (window.quellora.frame()).
export async function framePng(page) {
  const b64 = await page.evaluate(async () => {
    const bytes = await globalThis.quellora.frame();
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(s);
  });
  return Buffer.from(b64, 'base64');
}

export function sha256(buf) {
  return createHash('sha256').update(buf).digest('hex');
}

// Counts the bytes the page pulls over the network from now on: every
// response's encoded length as Chromium's network stack reports it (what
// crossed the wire, headers included), service-worker and cache hits being
// zero. Call stop() for {bytes, requests, fromNetwork}.
export async function countTransfer(cdp) {
  await cdp.send('Network.enable');
  const requests = new Map();
  let bytes = 0;
  const onResponse = (e) => {
    const r = requests.get(e.requestId) ?? { url: e.response.url };
    r.status = e.response.status;
    r.fromServiceWorker = !!e.response.fromServiceWorker;
    r.fromDiskCache = !!e.response.fromDiskCache;
    requests.set(e.requestId, r);
  };
  const onFinished = (e) => {
    const r = requests.get(e.requestId) ?? {};
    r.encoded = e.encodedDataLength;
    requests.set(e.requestId, r);
    bytes += e.encodedDataLength;
  };
  cdp.on('Network.responseReceived', onResponse);
  cdp.on('Network.loadingFinished', onFinished);
  return {
    stop() {
      cdp.off('Network.responseReceived', onResponse);
      cdp.off('Network.loadingFinished', onFinished);
      const list = [...requests.values()];
      return { bytes, requests: list, fromNetwork: list.filter((r) => r.encoded > 0).length };
    },
  };
}
