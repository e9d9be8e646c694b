// What the page does for the game: it hands on what the loader fetches, keeps the progress in the browser's
// storage, and passes on the player's pointers, the back button and the page being hidden or shown.
'use strict';

var Module = (() => {
  const canvas = document.getElementById('canvas');
  const stageWidth = 800;
  const stageHeight = 480;
  const storePrefix = 'mirel-pinewood/';

  // The game draws again only where its picture changes, on what it drew before; asked to keep that from one
  // frame to the next, the canvas spares it drawing its whole picture every frame. The program is given the
  // context made here. Without WebGL there is none, and the program draws in 2D.
  try {
    canvas.getContext('webgl', { alpha: false, antialias: false, depth: false, stencil: false,
      preserveDrawingBuffer: true });
  } catch (error) {
    console.error(error);
  }

  // The page that opens first keeps the progress for as long as it is open. One opened beside it plays from
  // the record and saves nothing, as a second copy of the game on the desktop does. A page that has just been
  // reloaded may find the lock still held by the page it replaces, so each waits a little for it. A browser
  // that cannot tell lets every page keep it.
  const lockWait = 500;  // ms
  let holdsStore = true;
  const storeDecided = new Promise((decided) => {
    if (!navigator.locks) return decided();
    const giveUp = new AbortController();
    const timer = setTimeout(() => giveUp.abort(), lockWait);
    navigator.locks.request('mirel-pinewood/store', { signal: giveUp.signal }, () => {
      clearTimeout(timer);
      decided();
      return new Promise(() => {});
    }).catch((error) => {
      holdsStore = error.name !== 'AbortError';
      decided();
    });
  });

  // The progress lives in local storage, which the browser writes whole or not at all at each call, and
  // which does not count against the site's share of the disk as its other storage does. The first save asks
  // the browser to keep the site's storage even when it runs short of room.
  let persistAsked = false;
  function readText(name) {
    try {
      return localStorage.getItem(storePrefix + name);
    } catch (error) {
      console.error(error);
      return null;
    }
  }
  function writeText(name, text) {
    if (!persistAsked && navigator.storage && navigator.storage.persist) {
      persistAsked = true;
      navigator.storage.persist().catch(() => {});
    }
    try {
      localStorage.setItem(storePrefix + name, text);
      return true;
    } catch (error) {
      console.error(error);
      return false;
    }
  }

  // A record that the game cannot read is moved to NAME.<ms>. Only the newest few are kept, each cut to a
  // size that any real record fits in, so that bad records never fill the storage.
  const asideKept = 3;
  const asideLength = 65536;
  function setAside(name) {
    try {
      const text = localStorage.getItem(storePrefix + name) || '';
      const earlier = Object.keys(localStorage)
        .filter((key) => key.startsWith(`${storePrefix}${name}.`))
        .sort((a, b) => Number(a.slice(a.lastIndexOf('.') + 1)) - Number(b.slice(b.lastIndexOf('.') + 1)));
      for (const key of earlier.slice(0, Math.max(0, earlier.length - asideKept + 1))) localStorage.removeItem(key);
      const aside = `${name}.${Date.now()}`;
      const keep = () => localStorage.setItem(storePrefix + aside, text.slice(0, asideLength));
      try {
        keep();
      } catch (error) {
        // The record itself may be what fills the storage.
        localStorage.removeItem(storePrefix + name);
        keep();
      }
      localStorage.removeItem(storePrefix + name);
      return text.length > asideLength ? `${aside}, its first ${asideLength} characters` : aside;
    } catch (error) {
      console.error(error);
      return null;
    }
  }

  function point(event, kind) {
    const box = canvas.getBoundingClientRect();
    const x = (event.clientX - box.left) / box.width * stageWidth;
    const y = (event.clientY - box.top) / box.height * stageHeight;
    const finger = event.pointerType === 'mouse' ? 0 : 1;
    if (Module.calledRun) Module._pinewoodPointer(event.pointerId, kind, x, y, finger);
  }

  function device(what) {
    if (!Module.calledRun) return;
    Module._pinewoodDevice(what);
    Module._pinewoodTurn();
  }

  // The first tap lets sound play, and on a phone takes the whole screen, turned sideways.
  let unlocked = false;
  function unlock() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended' && !away) context.resume();
    if (unlocked) return;
    unlocked = true;
    if (matchMedia('(pointer: coarse)').matches && document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen({ navigationUI: 'hide' })
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
        .catch(() => {});
    }
  }

  canvas.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    canvas.setPointerCapture(event.pointerId);
    point(event, 0);
  });
  canvas.addEventListener('pointermove', (event) => point(event, 1));
  canvas.addEventListener('pointerup', (event) => { point(event, 2); unlock(); });
  canvas.addEventListener('pointercancel', (event) => point(event, 2));

  // The browser's back button is the device's back key; the page keeps an entry of its own to go back from. On
  // "Time to say goodbye?" it leaves the page, as the key closes the app there.
  let onOwnEntry = false;
  function keepOwnEntry() {
    if (onOwnEntry) return;
    history.pushState({ pinewood: true }, '');
    onOwnEntry = true;
  }
  keepOwnEntry();
  addEventListener('popstate', () => {
    onOwnEntry = false;
    if (Module.calledRun && Module._pinewoodBackLeaves()) return leave();
    keepOwnEntry();
    device(0);
  });

  // Leaves for what was open before, or else closes the window. A page that can do neither, opened in a tab
  // of its own, stays and takes its entry again, so that the back button goes on answering.
  let left = false;
  addEventListener('pagehide', () => { left = true; });
  addEventListener('pageshow', () => { left = false; });
  const leaveWait = 800;  // ms
  function leave() {
    history.go(onOwnEntry ? -2 : -1);
    setTimeout(() => {
      if (left) return;
      window.close();
      setTimeout(() => { if (!left) keepOwnEntry(); }, leaveWait / 4);
    }, leaveWait);
  }

  // A hidden page, and a phone held upright, which shows only the picture that asks for it to be turned, are
  // away: the game is paused as the device's deactivation pauses it, its sound stops and no frame passes. Once
  // back, it is shown as activation shows it.
  const upright = matchMedia('(orientation: portrait) and (pointer: coarse)');
  let away = false;
  function awayOrBack() {
    const nowAway = document.hidden || upright.matches;
    if (nowAway === away || !Module.calledRun) return;
    away = nowAway;
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (away) {
      Module._pinewoodDevice(1);
      Module._pinewoodAway(1);
      if (context) context.suspend().catch(() => {});
    } else {
      if (context && unlocked) context.resume().catch(() => {});
      Module._pinewoodDevice(2);
      Module._pinewoodAway(0);
    }
  }
  document.addEventListener('visibilitychange', awayOrBack);
  upright.addEventListener('change', awayOrBack);

  return {
    canvas,
    instantiateWasm: pinewoodLoader.instantiateWasm,
    // The game starts once the page knows whether it keeps the progress.
    preRun: [() => {
      Module.addRunDependency('store');
      storeDecided.then(() => Module.removeRunDependency('store'));
    }],
    // A page that opens upright or hidden starts away.
    postRun: [awayOrBack],
    pinewood: {
      holdsStore: () => holdsStore,
      hasParts: pinewoodLoader.hasParts,
      playing: pinewoodLoader.playing,
      pictured: pinewoodLoader.pictured,
      showsMenu: pinewoodLoader.showsMenu,
      readText,
      writeText,
      setAside,
      open(address) {
        window.open(address, '_blank', 'noopener');
        return true;
      },
      ask(text) { return window.confirm(text); },
      keepAwake() {
        if (navigator.wakeLock && !document.hidden) navigator.wakeLock.request('screen').catch(() => {});
      },
      leave,
    },
  };
})();
