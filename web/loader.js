// How the game comes to the page: the program, sent compressed, is unpacked and compiled while it streams, and
// the modules' content comes in parts (parts.json says which), each fetched when it is first needed: a module's
// first parts before it starts, a level's when that level is chosen. In the background come the menu's music
// and then the map's once the game shows its menu, and a level's music and the next level's parts once a level
// is in play, one at a time and only while the game waits for nothing. Meanwhile the page shows its own
// picture of the game and a bar, whenever the game waits.
'use strict';

const pinewoodLoader = (() => {
  const bar = document.getElementById('loading');
  const parts = new Map();  // name: 'fetching', the bytes not yet handed over, 'handed' or 'failed'
  const coming = new Map();  // of what is on its way: name: [bytes come, bytes in all]
  const awaited = new Set();  // what of it the game waits for
  let table = null;
  let waiting = [];  // what the background is to fetch, in turn
  let inBackground = false;
  let running = false;

  function showProgress() {
    let got = 0;
    let total = 0;
    for (const name of awaited) {
      const [come, all] = coming.get(name) || [0, 0];
      got += come;
      total += all;
    }
    bar.style.display = awaited.size ? 'block' : 'none';
    bar.firstElementChild.style.width = `${total ? Math.round(Math.min(got / total, 1) * 100) : 0}%`;
  }

  function waitFor(name) {
    awaited.add(name);
    showProgress();
  }

  // What was on its way has come; once the game waits for nothing, the background goes on.
  function come(name) {
    coming.delete(name);
    awaited.delete(name);
    showProgress();
    if (!awaited.size) fetchInTurn();
  }

  // The bytes of a response, unpacked if they are compressed: a server may have unpacked them on the way
  // already. `counted` hears how many of the bytes sent have come.
  async function unpacked(response, counted) {
    const [peek, whole] = response.body.pipeThrough(new TransformStream({
      transform(chunk, controller) {
        counted(chunk.length);
        controller.enqueue(chunk);
      },
    })).tee();
    const reader = peek.getReader();
    const { value } = await reader.read();
    reader.cancel();
    const packed = value && value[0] === 0x1f && value[1] === 0x8b;
    if (!packed) return whole;
    if (typeof DecompressionStream === 'function') return whole.pipeThrough(new DecompressionStream('gzip'));
    // A browser that cannot unpack a stream gets the bytes unpacked whole, once they have all come.
    return new Response(pinewoodGunzip(new Uint8Array(await new Response(whole).arrayBuffer()))).body;
  }

  async function fetchUnpacked(file, options, counted) {
    const response = await fetch(file, options);
    if (!response.ok || !response.body) throw new Error(`${file}: ${response.status}`);
    const length = Number(response.headers.get('Content-Length')) || 0;
    return { length, stream: await unpacked(response, (bytes) => counted(bytes, length)) };
  }

  function handOver(name) {
    const bytes = parts.get(name);
    const nameOnHeap = allocateUTF8(name);
    const at = Module._malloc(bytes.length);
    Module.HEAPU8.set(bytes, at);
    Module._pinewoodPackage(nameOnHeap, at, bytes.length);
    Module._free(nameOnHeap);
    parts.set(name, 'handed');
  }

  function fetchPart(name, needed) {
    parts.set(name, 'fetching');
    coming.set(name, [0, 0]);
    if (needed) waitFor(name);
    const counted = (bytes, length) => {
      const seen = coming.get(name);
      seen[0] += bytes;
      seen[1] = length;
      if (awaited.has(name)) showProgress();
    };
    const options = needed ? {} : { priority: 'low' };
    return fetchUnpacked(`${name}.pack.gz`, options, counted)
      .then(({ stream }) => new Response(stream).arrayBuffer())
      .then((buffer) => new Uint8Array(buffer), (error) => {
        console.error(error);
        return 'failed';
      })
      .then((bytes) => {
        // One that did not come in the background is sent for again when it is needed.
        if (bytes === 'failed' && !awaited.has(name)) parts.delete(name);
        else parts.set(name, bytes);
        // The game takes a part that it has not asked for yet as soon as it has come.
        if (running && bytes !== 'failed') handOver(name);
        come(name);
      });
  }

  function needs(module, level) {
    const row = table[module];
    if (!row) return [module];
    return row.first.concat(row.levels[level] || []);
  }

  // Whether all that the module needs to show `level` (0 for none) has come: 1 if it has, 0 while it comes,
  // and 2 if some of it could not come, which the next call sends for again.
  function hasParts(module, level) {
    running = true;
    if (!table) return 0;
    let answer = 1;
    for (const name of needs(module, level)) {
      const state = parts.get(name);
      if (state === undefined) fetchPart(name, true);
      // One that is coming in the background is now waited for.
      if (state === 'fetching' && !awaited.has(name)) waitFor(name);
      if (state instanceof Uint8Array) handOver(name);
      else if (state === 'failed') parts.delete(name);
      if (state === 'failed') answer = 2;
      else if (answer === 1 && state !== 'handed' && !(state instanceof Uint8Array)) answer = 0;
    }
    return answer;
  }

  function fetchInTurn() {
    if (inBackground || awaited.size) return;
    const name = waiting.shift();
    if (name === undefined) return;
    if (parts.has(name)) return fetchInTurn();
    inBackground = true;
    fetchPart(name, false).then(() => {
      inBackground = false;
      fetchInTurn();
    });
  }

  const later = (name) => (table && table[name] ? table[name].later : []);

  // A level has begun to take taps: what the child will want next, and the music, come meanwhile, one part
  // at a time.
  const after = { 8: 0, 9: 6, 10: 8, 11: 8 };
  function playing(level) {
    if (!table) return;
    const next = level in after ? after[level] : level + 1;
    const moduleOf = (shown) => Object.keys(table).find((name) => table[name].levels[shown]);
    const module = moduleOf(level);
    const nextModule = moduleOf(next);
    waiting = [...later(module), ...later('VAVClass'), ...later('SelectionScreen')];
    if (nextModule) waiting.push(...needs(nextModule, next), ...later(nextModule));
    fetchInTurn();
  }

  // The program: its script, and its code compiled while it comes.
  const shares = { script: [0, 0], code: [0, 0] };
  function countProgram(what) {
    return (bytes, length) => {
      shares[what][0] += bytes;
      shares[what][1] = length;
      coming.set('program', [shares.script[0] + shares.code[0], shares.script[1] + shares.code[1]]);
      showProgress();
    };
  }
  const code = fetchUnpacked('mirel-pinewood.wasm.gz', {}, countProgram('code'));
  function instantiateWasm(imports, received) {
    code.then(({ stream }) => WebAssembly.instantiateStreaming(
      new Response(stream, { headers: { 'Content-Type': 'application/wasm' } }), imports))
      .then((made) => {
        come('program');
        received(made.instance, made.module);
      }, (error) => console.error(`mirel-pinewood.wasm: ${error}`));
    return {};
  }
  fetchUnpacked('mirel-pinewood.js.gz', {}, countProgram('script'))
    .then(({ stream }) => new Response(stream).blob())
    .then((text) => {
      const script = document.createElement('script');
      script.src = URL.createObjectURL(new Blob([text], { type: 'text/javascript' }));
      document.body.appendChild(script);
    }, (error) => console.error(`mirel-pinewood.js: ${error}`));
  const tableRead = fetch('parts.json').then((response) => response.json()).then((read) => {
    table = read;
  }, (error) => console.error(`parts.json: ${error}`));
  // The shell's first part is wanted before anything else of the game can show.
  fetchPart('VAVClass', true);
  coming.set('program', [0, 0]);
  waitFor('program');

  // Once the game draws its own picture, the page's gives way to it, and what has come so far is kept for
  // later visits: only now, so that the service worker finds it in the browser's cache, not on the way. What
  // the background fetches waits until the service worker looks after the page, so that it keeps that too;
  // where it will not, not for long.
  let looking = Promise.resolve();
  const lookingWithin = 5000;  // ms
  function pictured() {
    const cover = document.getElementById('cover');
    if (cover) cover.remove();
    if (!('serviceWorker' in navigator)) return;
    const registered = navigator.serviceWorker.register('sw.js');
    if (navigator.serviceWorker.controller) return;
    looking = new Promise((resolve) => {
      navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true });
      registered.catch(resolve);
      setTimeout(resolve, lookingWithin);
    });
  }

  // The menu shows, and all that its Play needs has come: its music follows, and then the map's, so that each
  // has come by the time its screen shows.
  function showsMenu() {
    Promise.all([looking, tableRead]).then(() => {
      waiting.push(...later('VAVClass'), ...later('SelectionScreen'));
      fetchInTurn();
    });
  }

  return { hasParts, playing, instantiateWasm, pictured, showsMenu };
})();
