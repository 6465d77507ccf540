// The page's side of the game (served as glue.js): loads the wasm module,
// puts the asset tree into the game's file system, fits the canvas to the
// screen, and either plays in real time (touches, mouse, back key, page
// visibility, one frame per animation frame) or, under ?test, opens the
// test door: window.quellora.run(script) / frame() / state().
(function () {
  'use strict';

  const params = new URLSearchParams(location.search);
  const testMode = params.has('test');
  const size = parseSize(params.get('size')) || { w: 768, h: 1024 };
  const W = size.w;
  const H = size.h;
  // Letterbox room kept free beside the picture for the save button.
  const SIDE_ROOM = 56;
  // The longest step one animation frame may take (a tab that was slow or
  // in the background must not jump the game ahead).
  const MAX_STEP = 0.1;
  // ?trace: each frame's start, its step's and its drawing's milliseconds,
  // the scene then and the boxes drawn, in quellora.trace (bench/web/).
  const trace = params.has('trace') ? [] : null;

  let readyResolve, readyReject;
  const quellora = {
    test: testMode,
    size: { w: W, h: H },
    events: [],
    trace,
    ready: new Promise((resolve, reject) => {
      readyResolve = resolve;
      readyReject = reject;
    }),
  };
  quellora.ready.catch(() => {});
  globalThis.quellora = quellora;

  const canvas = document.getElementById('game');
  // How the frame reaches the screen. By default the canvas's backing store
  // is the frame itself, its damaged boxes put straight into it, and the
  // browser's compositor scales it to the screen with bilinear filtering:
  // on a screen of three device pixels per CSS pixel that shows what a
  // device-resolution canvas shows within a few levels (a mean under 0.5
  // of 255, tests/web/page_sharp.test.mjs), since either way the picture is
  // the frame's own pixels filtered up, and it leaves the page less than
  // half the pixels to write and hand over each frame (bench/web/README.md).
  // ?display=device keeps the former way, for comparing: a backing store of
  // one pixel per device pixel, drawn from a frame-sized canvas by the page.
  const deviceResolution = params.get('display') === 'device';
  const view = canvas.getContext('2d', { alpha: false });
  // device: the game's frame at its own size; the canvas shows it scaled.
  const frame = deviceResolution ? document.createElement('canvas') : null;
  const frameContext = frame ? frame.getContext('2d', { alpha: false }) : null;
  if (frame) {
    frame.width = W;
    frame.height = H;
  }
  let M = null; // the wasm module
  let ended = false;
  let marks = { first: false, title: false };

  function parseSize(text) {
    if (text === null) return null;
    const m = /^([1-9][0-9]{0,3})x([1-9][0-9]{0,3})$/.exec(text);
    if (!m) {
      console.warn('quellora: size "' + text + '" is not WxH from 1x1 to 8192x8192; using 768x1024');
      return null;
    }
    const w = Number(m[1]);
    const h = Number(m[2]);
    return w <= 8192 && h <= 8192 ? { w, h } : null;
  }

  function say(text) {
    const box = document.getElementById('message');
    if (box) box.textContent = text;
  }

  // --- Fitting the canvas -----------------------------------------------------

  // As large as the screen allows at the game's shape, centred, leaving a
  // band beside it (below in portrait, right in landscape, whichever costs
  // the picture less) for the save button. The backing store is the
  // frame's size (or, under ?display=device, one pixel per device pixel).
  function fit() {
    const vw = document.documentElement.clientWidth || innerWidth;
    const vh = document.documentElement.clientHeight || innerHeight;
    const below = Math.min(vw / W, Math.max(1, vh - SIDE_ROOM) / H);
    const beside = Math.min(Math.max(1, vw - SIDE_ROOM) / W, vh / H);
    const scale = Math.max(below, beside);
    const cssW = W * scale;
    const cssH = H * scale;
    const areaW = below >= beside ? vw : vw - SIDE_ROOM;
    const areaH = below >= beside ? vh - SIDE_ROOM : vh;
    canvas.style.width = cssW + 'px';
    canvas.style.height = cssH + 'px';
    canvas.style.left = Math.max(0, (areaW - cssW) / 2) + 'px';
    canvas.style.top = Math.max(0, (areaH - cssH) / 2) + 'px';
    const dpr = globalThis.devicePixelRatio || 1;
    const bw = deviceResolution ? Math.max(1, Math.round(cssW * dpr)) : W;
    const bh = deviceResolution ? Math.max(1, Math.round(cssH * dpr)) : H;
    if (canvas.width !== bw || canvas.height !== bh) {
      canvas.width = bw;
      canvas.height = bh;
    }
    show();
    if (ended) drawPlayAgain();
  }

  // The game's frame onto the canvas. The frame-sized canvas takes the
  // damaged boxes as they come (blit) and is drawn whole here. Under
  // ?display=device it is scaled with bilinear filtering (the costlier
  // qualities add nothing visible at these scales and take a frame's time
  // on a phone); with `boxes` (x, y, w, h in frame pixels) only the canvas
  // pixels those boxes reach are drawn again: the whole frame is drawn
  // under a clip, so the edges match a full redraw exactly.
  function show(boxes) {
    if (!deviceResolution) {
      // The canvas is the frame: drawn whole again from the game's.
      if (!boxes && M) {
        M._quellora_lost();
        blit();
      }
      return;
    }
    view.imageSmoothingEnabled = true;
    view.imageSmoothingQuality = 'low';
    if (!boxes) {
      view.drawImage(frame, 0, 0, canvas.width, canvas.height);
      return;
    }
    const sx = canvas.width / W;
    const sy = canvas.height / H;
    view.save();
    view.beginPath();
    for (const [x, y, w, h] of boxes) {
      // A source pixel's filter reaches one destination pixel further.
      const x0 = Math.max(0, Math.floor((x - 1) * sx));
      const y0 = Math.max(0, Math.floor((y - 1) * sy));
      const x1 = Math.min(canvas.width, Math.ceil((x + w + 1) * sx));
      const y1 = Math.min(canvas.height, Math.ceil((y + h + 1) * sy));
      view.rect(x0, y0, x1 - x0, y1 - y0);
    }
    view.clip();
    view.drawImage(frame, 0, 0, canvas.width, canvas.height);
    view.restore();
  }

  // Copies what the game drew since the last call into the canvas (under
  // ?display=device, the frame canvas) and shows it; nothing when no frame
  // changed. Each box comes as its own small picture, made by the game just
  // before it is put.
  function blit() {
    const boxes = M._quellora_present();
    if (boxes === 0) return;
    const list = M._quellora_boxes() >> 2;
    const changed = [];
    for (let i = 0; i < boxes; ++i) {
      const b = list + i * 4;
      const box = [M.HEAP32[b], M.HEAP32[b + 1], M.HEAP32[b + 2], M.HEAP32[b + 3]];
      const [x, y, w, h] = box;
      const at = M._quellora_box_rgba(i);
      if (!at) {
        // Not to be had: the whole frame next time, so nothing stays stale.
        M._quellora_lost();
        continue;
      }
      // After the call: making the box's buffer may have grown the memory.
      const image = new ImageData(new Uint8ClampedArray(M.HEAPU8.buffer, at, w * h * 4), w, h);
      (deviceResolution ? frameContext : view).putImageData(image, x, y);
      changed.push(box);
    }
    if (deviceResolution) show(ended ? undefined : changed);
    if (trace) trace.boxes = changed;
    if (!marks.first) {
      marks.first = true;
      performance.mark('quellora:first-frame');
    }
    if (!marks.title && M.UTF8ToString(M._quellora_scene()) === 'MainScene') {
      marks.title = true;
      performance.mark('quellora:title');
    }
  }

  // --- The game's end ------------------------------------------------------------

  // The exit dialog's "yes": the loop has stopped. The last frame stays,
  // dimmed, under a big "play" sign; a touch starts the game again.
  function drawPlayAgain() {
    show();
    const w = canvas.width;
    const h = canvas.height;
    const r = Math.min(w, h) * 0.16;
    view.save();
    view.fillStyle = 'rgba(60, 30, 60, 0.45)';
    view.fillRect(0, 0, w, h);
    view.beginPath();
    view.arc(w / 2, h / 2, r, 0, Math.PI * 2);
    view.fillStyle = '#f2557f';
    view.fill();
    view.lineWidth = r * 0.12;
    view.strokeStyle = '#ffffff';
    view.stroke();
    view.beginPath();
    view.moveTo(w / 2 - r * 0.32, h / 2 - r * 0.5);
    view.lineTo(w / 2 + r * 0.52, h / 2);
    view.lineTo(w / 2 - r * 0.32, h / 2 + r * 0.5);
    view.closePath();
    view.fillStyle = '#ffffff';
    view.fill();
    view.restore();
  }

  globalThis.quelloraGlue = {
    ended() {
      ended = true;
      blit();
      drawPlayAgain();
      canvas.addEventListener('click', () => location.reload());
      canvas.addEventListener('touchend', () => location.reload());
    },
  };

  // --- Real-time play ---------------------------------------------------------------

  function audio(method, ...args) {
    const player = globalThis.quelloraAudio;
    if (!player || typeof player[method] !== 'function') return;
    try {
      player[method](...args);
    } catch (e) {
      console.warn('quellora: audio: ' + e);
    }
  }

  // Browsers start sound only from a gesture.
  let unlocked = false;
  function gesture() {
    if (unlocked) return;
    unlocked = true;
    audio('unlock');
  }

  // A point of the page to window points (origin bottom-left, y up).
  function toGame(clientX, clientY) {
    const r = canvas.getBoundingClientRect();
    return [((clientX - r.left) * W) / r.width, H - ((clientY - r.top) * H) / r.height];
  }

  // Finger ids kept for as long as the finger is down: the browser's
  // identifiers become small numbers from 1 (0 is the mouse).
  const fingers = new Map();
  function fingerId(identifier, starting) {
    if (fingers.has(identifier)) return fingers.get(identifier);
    if (!starting) return -1;
    const used = new Set(fingers.values());
    let id = 1;
    while (used.has(id)) ++id;
    fingers.set(identifier, id);
    return id;
  }

  function onTouch(phase) {
    return (e) => {
      e.preventDefault();
      gesture();
      if (ended) return;
      for (const t of e.changedTouches) {
        const id = fingerId(t.identifier, phase === 0);
        if (id < 0) continue;
        const [x, y] = toGame(t.clientX, t.clientY);
        M._quellora_touch(phase, id, x, y);
        if (phase >= 2) fingers.delete(t.identifier);
      }
    };
  }

  function startRealTime() {
    canvas.addEventListener('touchstart', onTouch(0), { passive: false });
    canvas.addEventListener('touchmove', onTouch(1), { passive: false });
    canvas.addEventListener('touchend', onTouch(2), { passive: false });
    canvas.addEventListener('touchcancel', onTouch(3), { passive: false });

    let mouseDown = false;
    canvas.addEventListener('mousedown', (e) => {
      if (e.button !== 0) return;
      gesture();
      if (ended) return;
      mouseDown = true;
      M._quellora_touch(0, 0, ...toGame(e.clientX, e.clientY));
    });
    addEventListener('mousemove', (e) => {
      if (mouseDown && !ended) M._quellora_touch(1, 0, ...toGame(e.clientX, e.clientY));
    });
    addEventListener('mouseup', (e) => {
      if (!mouseDown || e.button !== 0) return;
      mouseDown = false;
      if (!ended) M._quellora_touch(2, 0, ...toGame(e.clientX, e.clientY));
    });

    // The back key: Escape, Backspace, and the browser's back button, which
    // steps back over an entry this page adds and adds again.
    addEventListener('keydown', (e) => {
      gesture();
      if (e.key !== 'Escape' && e.key !== 'Backspace') return;
      e.preventDefault();
      if (!e.repeat && !ended) M._quellora_back();
    });
    history.pushState({ quellora: true }, '');
    addEventListener('popstate', () => {
      if (ended) return;
      M._quellora_back();
      if (!ended) history.pushState({ quellora: true }, '');
    });

    // Hidden: the game goes to the background (music pauses) and the
    // animation frames stop; shown: it comes back.
    let last = null;
    document.addEventListener('visibilitychange', () => {
      const hidden = document.visibilityState === 'hidden';
      M._quellora_background(hidden ? 1 : 0);
      audio('setBackground', hidden);
      last = null;
    });

    function tick(now) {
      if (ended) return;
      const dt = last === null ? 1 / 60 : Math.min(MAX_STEP, Math.max(0, (now - last) / 1000));
      last = now;
      if (trace) {
        const t0 = performance.now();
        M._quellora_step(dt);
        const t1 = performance.now();
        blit();
        const boxes = trace.boxes || [];
        trace.boxes = null;
        const tenth = (ms) => Math.round(ms * 10) / 10;
        trace.push([Math.round(t0), tenth(t1 - t0), tenth(performance.now() - t1), M.UTF8ToString(M._quellora_scene()),
          boxes.map((b) => b.join(',')).join(' ')]);
      } else {
        M._quellora_step(dt);
        blit();
      }
      requestAnimationFrame(tick);
    }
    requestAnimationFrame(tick);
  }

  // --- The test door ------------------------------------------------------------------

  function text(pointer) {
    return M.UTF8ToString(pointer);
  }

  function withString(value, use) {
    const size = M.lengthBytesUTF8(value) + 1;
    const at = M._malloc(size);
    try {
      M.stringToUTF8(value, at, size);
      return use(at, size - 1);
    } finally {
      M._free(at);
    }
  }

  function readFrame() {
    const path = text(M._quellora_png());
    if (!path) throw new Error('the frame could not be encoded');
    const bytes = M.FS.readFile(path);
    M.FS.unlink(path);
    return bytes;
  }

  function openDoor() {
    quellora.run = (script) =>
      quellora.ready.then(() => {
        if (!testMode) throw new Error('run() needs the test mode (index.html?test)');
        const status = withString(String(script), (at, size) => M._quellora_run(at, size));
        const out = text(M._quellora_text());
        blit();
        if (status !== 0) throw new Error(out);
        return out
          .split('\n')
          .filter((line) => line.length > 0)
          .map((line) => JSON.parse(line));
      });
    quellora.frame = () => quellora.ready.then(readFrame);
    // The page benchmark's probe: median milliseconds per frame of a kind.
    quellora.time = (kind, frames) =>
      quellora.ready.then(() => {
        const ms = withString(String(kind), (at) => M._quellora_time(at, frames | 0));
        if (ms < 0) throw new Error('time() needs the test mode, a kind (whole, rest, paint) and frames >= 1');
        blit();
        return ms;
      });
    quellora.state = () => quellora.ready.then(() => JSON.parse(text(M._quellora_state())));
  }

  // --- Start-up -----------------------------------------------------------------------

  // The build to load: quellora-simd where the browser has WebAssembly SIMD
  // (checked by validating a one-instruction module that uses it), else
  // quellora. ?nosimd asks for the plain one.
  function simd() {
    if (params.has('nosimd')) return false;
    try {
      // (func (result v128) (i8x16.splat (i32.const 0)))
      const module = [0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0,
        10, 8, 1, 6, 0, 65, 0, 253, 15, 11];
      return WebAssembly.validate(new Uint8Array(module));
    } catch (e) {
      return false;
    }
  }

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = () => reject(new Error(src + ' did not load'));
      document.head.appendChild(script);
    });
  }

  // The asset tree comes as one file, assets.pack (scripts/web.sh packs it):
  //   "QPAK" | u32 version (1) | u32 index bytes | index | contents
  // (little-endian), the index being JSON [[path, size], ...] of the files
  // whose contents follow in its order. Sounds are played by the page from
  // their own URLs, so the game only needs to find them: they are listed
  // with size 0 and stand in its file system as empty files. One request
  // instead of one per file: through the service worker each costs a few
  // milliseconds, and there are hundreds.
  const PACK = 'assets.pack';

  function damaged(why) {
    return new Error('the game\'s art (' + PACK + ') is damaged: ' + why + '; reload the page to fetch it again');
  }

  async function fetchPack() {
    let response;
    try {
      response = await fetch(PACK);
    } catch (e) {
      throw new Error('the game\'s art (' + PACK + ') could not be fetched (' + e + ')');
    }
    if (!response.ok) throw new Error('the game\'s art (' + PACK + ') could not be fetched: HTTP ' + response.status);
    stagePack(response);
    return unpack(await response.arrayBuffer());
  }

  // On a visit the offline worker does not serve yet, the pack just fetched
  // is handed to it through a cache of its own (sw.js, STAGED): the pack is
  // larger than a browser keeps in a small HTTP cache (a private window's
  // is in memory), where the worker's precache would miss it and download
  // it a second time. The worker revalidates it and moves it into its own.
  let staged = Promise.resolve();
  function stagePack(response) {
    const controlled = globalThis.navigator && navigator.serviceWorker && navigator.serviceWorker.controller;
    if (!globalThis.caches || controlled) return;
    const copy = response.clone();
    staged = caches
      .open('quellora-staged')
      .then((cache) => cache.put(PACK, copy))
      .catch((e) => console.warn('quellora: the pack is not kept for the offline worker (' + e + ')'));
  }

  // [[path, bytes], ...] out of the pack's bytes; views of them, not copies.
  function unpack(buffer) {
    if (buffer.byteLength < 12) throw damaged(buffer.byteLength + ' bytes, too short for its header');
    const head = new DataView(buffer, 0, 12);
    const magic = String.fromCharCode(head.getUint8(0), head.getUint8(1), head.getUint8(2), head.getUint8(3));
    if (magic !== 'QPAK') throw damaged('it does not start with QPAK');
    if (head.getUint32(4, true) !== 1) throw damaged('version ' + head.getUint32(4, true) + ', not 1');
    const indexBytes = head.getUint32(8, true);
    if (12 + indexBytes > buffer.byteLength) throw damaged('its index runs past its end');
    let index;
    try {
      index = JSON.parse(new TextDecoder().decode(new Uint8Array(buffer, 12, indexBytes)));
    } catch (e) {
      throw damaged('its index is not JSON');
    }
    if (!Array.isArray(index)) throw damaged('its index is not a list');
    const got = [];
    let at = 12 + indexBytes;
    for (const entry of index) {
      const [path, size] = Array.isArray(entry) ? entry : [];
      if (typeof path !== 'string' || !/^assets\/[^\0]+$/.test(path) || path.split('/').includes('..') ||
          !Number.isInteger(size) || size < 0) {
        throw damaged('an entry of its index is not [assets/..., size]');
      }
      if (at + size > buffer.byteLength) throw damaged(path + ' runs past its end (the file is cut short)');
      got.push([path, new Uint8Array(buffer, at, size)]);
      at += size;
    }
    if (at !== buffer.byteLength) throw damaged((buffer.byteLength - at) + ' bytes more than its index lists');
    return got;
  }

  // ... into the game's file system under /assets, which keeps the views
  // (canOwn) rather than copying them.
  function storeAssets(got) {
    const made = new Set();
    for (const [file, bytes] of got) {
      const path = '/' + file;
      const dir = path.slice(0, path.lastIndexOf('/'));
      if (!made.has(dir)) {
        M.FS.mkdirTree(dir);
        made.add(dir);
      }
      M.FS.writeFile(path, bytes, { canOwn: true });
    }
  }

  async function start() {
    openDoor();
    fit();
    addEventListener('resize', fit);
    if (globalThis.visualViewport) visualViewport.addEventListener('resize', fit);
    quellora.build = simd() ? 'quellora-simd' : 'quellora';
    // Marks for the start-up's parts (the page benchmark reads them).
    const mark = (what) => (value) => {
      performance.mark('quellora:' + what);
      return value;
    };
    // The art and the module at once: neither waits for the other.
    const assets = fetchPack().then(mark('assets'));
    assets.catch(() => {});
    const module = loadScript(quellora.build + '.js').then(() =>
      createQuellora({
        print: (line) => console.log(line),
        printErr: (line) => console.warn(line),
      }),
    );
    const [loaded, got] = await Promise.all([module.then(mark('module')), assets]);
    M = loaded;
    storeAssets(got);
    if (M._quellora_start(W, H, testMode ? 1 : 0) !== 0) throw new Error('the game could not start');
    mark('started')();
    blit();
    if (!testMode) startRealTime();
    say('');
    // The offline worker is registered once the game is ready: its precache
    // finds the pack staged by then.
    await staged;
    readyResolve();
  }

  start().catch((e) => {
    console.error('quellora: ' + (e && e.message ? e.message : e));
    say('The game could not start: ' + (e && e.message ? e.message : e) + '. Please reload the page.');
    readyReject(e);
  });
})();
