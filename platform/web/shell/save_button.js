// The save-picture button, the page's form of the desktop's F12: it sits
// beside the game's canvas, in the letterbox (never over the picture), and
// downloads the current frame as quellora-YYYY-MM-DD-HHMMSS.png, the PNG
// the game's own encoder makes (window.quellora.frame()).
(function () {
  'use strict';

  const SIZE = 44; // CSS px: a comfortable finger target
  const GAP = 6; // from the canvas's edge

  function two(n) {
    return String(n).padStart(2, '0');
  }

  // Local time, like the desktop's pictures.
  function fileName(d) {
    return (
      'quellora-' +
      d.getFullYear() + '-' + two(d.getMonth() + 1) + '-' + two(d.getDate()) + '-' +
      two(d.getHours()) + two(d.getMinutes()) + two(d.getSeconds()) + '.png'
    );
  }

  function button() {
    let b = document.getElementById('save');
    if (!b) {
      b = document.createElement('button');
      b.id = 'save';
      document.body.appendChild(b);
    }
    b.type = 'button';
    b.title = 'Save a picture';
    b.setAttribute('aria-label', 'Save a picture');
    // A camera, drawn here so the button needs no file of its own.
    b.innerHTML =
      '<svg viewBox="0 0 24 24" width="26" height="26" aria-hidden="true">' +
      '<path fill="#fff" d="M9 4.5h6l1.6 2.3H20a1.9 1.9 0 0 1 1.9 1.9v9.4A1.9 1.9 0 0 1 20 20H4a1.9 1.9 0 0 1-1.9-1.9V8.7A1.9 1.9 0 0 1 4 6.8h3.4z"/>' +
      '<circle cx="12" cy="13.2" r="4.1" fill="#b798de"/><circle cx="12" cy="13.2" r="2.4" fill="#fff"/>' +
      '</svg>';
    Object.assign(b.style, {
      position: 'fixed',
      width: SIZE + 'px',
      height: SIZE + 'px',
      padding: '0',
      margin: '0',
      border: '3px solid #fff',
      borderRadius: '50%',
      background: '#f2557f',
      boxShadow: '0 2px 6px rgba(90, 52, 72, 0.35)',
      display: 'none', // until the game can give a frame
      alignItems: 'center',
      justifyContent: 'center',
      cursor: 'pointer',
      zIndex: '10',
      touchAction: 'manipulation',
      webkitTapHighlightColor: 'transparent',
    });
    return b;
  }

  // Beside the canvas where the letterbox has room: below it, else right,
  // above, left. Returns false when no side has room.
  function place(b, canvas) {
    const r = canvas.getBoundingClientRect();
    const vw = document.documentElement.clientWidth;
    const vh = document.documentElement.clientHeight;
    const need = SIZE + 2 * GAP;
    const midY = Math.round(r.top + r.height / 2 - SIZE / 2);
    const spots = [
      [vh - r.bottom >= need, Math.min(vw - SIZE - GAP, Math.max(GAP, r.right - SIZE)), r.bottom + GAP],
      [vw - r.right >= need, r.right + GAP, Math.min(vh - SIZE - GAP, Math.max(GAP, r.bottom - SIZE))],
      [r.top >= need, Math.min(vw - SIZE - GAP, Math.max(GAP, r.right - SIZE)), r.top - GAP - SIZE],
      [r.left >= need, r.left - GAP - SIZE, midY],
    ];
    for (const [room, x, y] of spots) {
      if (room) {
        b.style.left = Math.round(x) + 'px';
        b.style.top = Math.round(y) + 'px';
        return true;
      }
    }
    b.style.left = Math.round(vw - SIZE - GAP) + 'px';
    b.style.top = Math.round(vh - SIZE - GAP) + 'px';
    return false;
  }

  async function save(b) {
    if (b.disabled) return;
    b.disabled = true;
    try {
      const png = await globalThis.quellora.frame();
      const url = URL.createObjectURL(new Blob([png], { type: 'image/png' }));
      const a = document.createElement('a');
      a.href = url;
      a.download = fileName(new Date());
      document.body.appendChild(a);
      a.click();
      a.remove();
      // The download has its own copy once it started.
      setTimeout(() => URL.revokeObjectURL(url), 10000);
      console.info('picture saved as ' + a.download);
    } catch (e) {
      console.warn('picture not saved: ' + (e && e.message ? e.message : e));
    } finally {
      b.disabled = false;
    }
  }

  function start() {
    const canvas = document.getElementById('game');
    if (!canvas) return;
    const b = button();
    const replace = () => place(b, canvas);
    window.addEventListener('resize', replace);
    if (globalThis.ResizeObserver) new ResizeObserver(replace).observe(canvas);
    // A touch on the button is the button's, not the game's.
    for (const type of ['touchstart', 'touchend', 'pointerdown', 'pointerup', 'mousedown', 'mouseup']) {
      b.addEventListener(type, (e) => e.stopPropagation());
    }
    b.addEventListener('click', (e) => {
      e.preventDefault();
      e.stopPropagation();
      save(b);
    });
    replace();
    // Shown once the game can give a frame.
    const loaded = globalThis.quellora && globalThis.quellora.ready;
    Promise.resolve(loaded).then(
      () => {
        b.hidden = false;
        b.style.display = 'flex';
        replace();
      },
      () => {},
    );
  }

  globalThis.quelloraSavePicture = { fileName };

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start, { once: true });
  else start();
})();
