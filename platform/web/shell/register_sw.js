// Registers the offline worker (sw.js) once the game has loaded, so that its
// precache finds the page's files already downloaded and only revalidates
// them. The worker's URL carries the build's version from files.json: a new
// build gets a new worker and cache, an unchanged one changes nothing.
// globalThis.quelloraOffline.ready resolves with the active registration
// (or null where there is no worker to have), for the page's tests.
(function () {
  'use strict';
  let done;
  const ready = new Promise((resolve) => (done = resolve));
  globalThis.quelloraOffline = { ready };

  // Service workers need a secure context (https, or this machine).
  if (!('serviceWorker' in navigator) || !globalThis.isSecureContext) {
    done(null);
    return;
  }

  async function register() {
    const response = await fetch('files.json', { cache: 'no-cache' });
    if (!response.ok) throw new Error('files.json: HTTP ' + response.status);
    const list = await response.json();
    if (!list || typeof list.version !== 'string' || !list.version) {
      throw new Error('files.json has no version');
    }
    await navigator.serviceWorker.register('sw.js?v=' + encodeURIComponent(list.version), {
      scope: './',
    });
    return navigator.serviceWorker.ready;
  }

  function start() {
    const loaded = globalThis.quellora && globalThis.quellora.ready;
    Promise.resolve(loaded)
      .catch(() => {})
      .then(register)
      .then(done, (e) => {
        console.warn('offline: no service worker (' + (e && e.message ? e.message : e) + ')');
        done(null);
      });
  }

  if (document.readyState === 'complete') start();
  else window.addEventListener('load', start, { once: true });
})();
