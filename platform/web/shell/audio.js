// The game's sound in the browser, through Web Audio: one music track that
// can loop, pause and resume, and effects by id that can be stopped. The
// game's audio backend calls globalThis.quelloraAudio; every call returns at
// once, never throws, and only logs when a sound cannot be had.
//
// Browsers start sound only after a user gesture: until unlock() no
// AudioContext exists, the latest music request is kept (it starts at
// unlock) and effects are dropped, as the game's own silent backend does.
// Files are fetched and decoded on first use and kept, so a sound repeats
// without another fetch or decode.
(function () {
  'use strict';

  // Gain of every sound: full, as the desktop mixer plays them, the files
  // themselves leaving the mix its headroom. The one number to change should
  // the desktop mixer's volume ever change.
  const MIX_GAIN = 1.0;
  // The desktop mixer has this many effect channels; an effect asked for
  // while all are busy is dropped there, and so here.
  const EFFECT_CHANNELS = 16;

  let ctx = null;
  let out = null; // the mix's gain node, into ctx.destination
  let hidden = false;
  const warned = new Set();
  const bytes = new Map(); // url -> Promise<ArrayBuffer|null>
  const decoded = new Map(); // url -> Promise<AudioBuffer|null>
  let decodes = 0; // decodeAudioData calls made (each url once while kept)

  // The current music: {url, loop, paused, offset, source, startedAt,
  // buffer, token}, or null.
  let music = null;
  let token = 0;
  const effects = new Map(); // id -> {source, stopped}

  function warn(url, why) {
    if (warned.has(url)) return;
    warned.add(url);
    console.warn('audio: cannot load ' + url + ': ' + why);
  }

  function fetchBytes(url) {
    let p = bytes.get(url);
    if (!p) {
      p = fetch(url)
        .then((r) => {
          if (!r.ok) throw new Error('HTTP ' + r.status);
          return r.arrayBuffer();
        })
        .catch((e) => {
          // Forgotten, so a later call tries again (the page may be back
          // online).
          bytes.delete(url);
          warn(url, e && e.message ? e.message : String(e));
          return null;
        });
      bytes.set(url, p);
    }
    return p;
  }

  function load(url) {
    let p = decoded.get(url);
    if (!p) {
      p = fetchBytes(url).then((data) => {
        if (!data || !ctx) {
          decoded.delete(url);
          return null;
        }
        ++decodes;
        // decodeAudioData detaches its input: decode a copy so the bytes
        // stay usable should the decoded buffer be dropped.
        return ctx.decodeAudioData(data.slice(0)).catch((e) => {
          decoded.delete(url);
          warn(url, 'not a sound the browser can decode (' + (e && e.message ? e.message : e) + ')');
          return null;
        });
      });
      decoded.set(url, p);
    }
    return p;
  }

  function musicPosition(m) {
    if (!m.source || !m.buffer) return m.offset;
    const t = m.offset + (ctx.currentTime - m.startedAt);
    const d = m.buffer.duration;
    return m.loop && d > 0 ? t % d : Math.min(t, d);
  }

  function startMusicSource(m) {
    if (!ctx || !m.buffer || m.paused || m.source || m.ended) return;
    const src = ctx.createBufferSource();
    src.buffer = m.buffer;
    src.loop = m.loop;
    src.connect(out);
    src.onended = () => {
      // A stop() for pause or replacement also ends the source; only a
      // track that ran out by itself is over.
      if (music === m && m.source === src) {
        m.source = null;
        m.ended = true;
      }
    };
    const at = m.buffer.duration > 0 ? m.offset % m.buffer.duration : 0;
    src.start(0, at);
    m.source = src;
    m.startedAt = ctx.currentTime;
  }

  function stopMusicSource(m) {
    if (!m || !m.source) return;
    const src = m.source;
    m.offset = musicPosition(m);
    m.source = null;
    try {
      src.stop();
    } catch (e) {
      // Already stopped.
    }
    src.disconnect();
  }

  // Decodes the music's file (once) and starts it unless it was replaced,
  // paused or stopped meanwhile.
  function prepareMusic(m) {
    if (!ctx) return;
    load(m.url).then((buffer) => {
      if (music !== m || m.token !== token) return;
      m.buffer = buffer;
      if (buffer) startMusicSource(m);
    });
  }

  function guard(fn) {
    return function () {
      try {
        fn.apply(null, arguments);
      } catch (e) {
        console.warn('audio: ' + (e && e.message ? e.message : e));
      }
    };
  }

  const api = {
    playMusic: guard((url, loop) => {
      stopMusicSource(music);
      music = null;
      ++token;
      if (!url) return;
      music = { url: String(url), loop: loop !== false, paused: false, offset: 0, token };
      if (ctx) prepareMusic(music);
      else fetchBytes(music.url); // fetched now, decoded at unlock
    }),
    pauseMusic: guard(() => {
      if (!music || music.paused) return;
      stopMusicSource(music);
      music.paused = true;
    }),
    resumeMusic: guard(() => {
      if (!music || !music.paused) return;
      music.paused = false;
      startMusicSource(music);
    }),
    stopMusic: guard(() => {
      stopMusicSource(music);
      music = null;
      ++token;
    }),
    playEffect: guard((id, url) => {
      if (!url) return;
      if (!ctx) {
        // No sound before the first gesture, but have the file ready.
        fetchBytes(String(url));
        return;
      }
      let busy = 0;
      for (const e of effects.values()) if (!e.stopped) ++busy;
      if (busy >= EFFECT_CHANNELS) return;
      const effect = { source: null, stopped: false };
      // An id is the game's and unique; an old one reused ends the old sound.
      api.stopEffect(id);
      effects.set(id, effect);
      load(String(url)).then((buffer) => {
        if (effect.stopped || effects.get(id) !== effect) return;
        if (!buffer) {
          effects.delete(id);
          return;
        }
        const src = ctx.createBufferSource();
        src.buffer = buffer;
        src.connect(out);
        src.onended = () => {
          src.disconnect();
          if (effects.get(id) === effect) effects.delete(id);
        };
        src.start();
        effect.source = src;
      });
    }),
    stopEffect: guard((id) => {
      const effect = effects.get(id);
      if (!effect) return;
      effect.stopped = true;
      effects.delete(id);
      if (effect.source) {
        try {
          effect.source.stop();
        } catch (e) {
          // Already ended.
        }
      }
    }),
    unlock: guard(() => {
      if (!ctx) {
        const Ctx = globalThis.AudioContext || globalThis.webkitAudioContext;
        if (!Ctx) return;
        ctx = new Ctx();
        out = ctx.createGain();
        out.gain.value = MIX_GAIN;
        out.connect(ctx.destination);
        if (music) prepareMusic(music);
      }
      if (!hidden && ctx.state !== 'running') ctx.resume().catch(() => {});
    }),
    setBackground: guard((isHidden) => {
      hidden = !!isHidden;
      if (!ctx) return;
      if (hidden) ctx.suspend().catch(() => {});
      else ctx.resume().catch(() => {});
    }),
    // What is playing, for tests and the console: never needed by the game.
    inspect() {
      const m = music;
      let playing = 0;
      for (const e of effects.values()) if (e.source && !e.stopped) ++playing;
      return {
        unlocked: !!ctx,
        context: ctx ? ctx.state : 'none',
        gain: MIX_GAIN,
        music: m
          ? {
              url: m.url,
              loop: m.loop,
              paused: m.paused,
              playing: !!m.source,
              position: ctx ? musicPosition(m) : 0,
            }
          : null,
        effects: playing,
        effectIds: [...effects.keys()],
        decodes,
        fetched: [...bytes.keys()],
      };
    },
  };

  globalThis.quelloraAudio = api;
})();
