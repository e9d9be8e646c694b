// How the game comes to the page: the program, sent compressed, is unpacked and compiled while it streams, and
// the modules' content comes in parts (parts.json says which), each fetched when it is first needed: a module's
// first parts before it starts, a level's when that level is chosen, and the music and the next level's parts
// in the background once a level is in play. Meanwhile the page shows its own picture of the game and a bar.
'use strict';

const pinewoodLoader = (() => {
  const bar = document.getElementById('loading');
  const parts = new Map();  // name: 'fetching', the bytes not yet handed over, 'handed' or 'failed'
  const progress = new Map();  // of the parts that the game waits for: name: [bytes come, bytes in all]
  let table = null;
  let waiting = [];  // what the background is to fetch, in turn
  let inBackground = false;
  let running = false;

  function showProgress() {
    let got = 0;
    let total = 0;
    for (const [come, all] of progress.values()) {
      got += come;
      total += all;
    }
    bar.style.display = progress.size ? 'block' : 'none';
    bar.firstElementChild.style.width = `${total ? Math.round(Math.min(got / total, 1) * 100) : 0}%`;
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
    return packed ? whole.pipeThrough(new DecompressionStream('gzip')) : whole;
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
    if (needed) progress.set(name, [0, 0]);
    const counted = (bytes, length) => {
      const seen = progress.get(name);
      if (!seen) return;
      seen[0] += bytes;
      seen[1] = length;
      showProgress();
    };
    const options = needed ? {} : { priority: 'low' };
    return fetchUnpacked(`${name}.pack.gz`, options, counted)
      .then(({ stream }) => new Response(stream).arrayBuffer())
      .then((buffer) => new Uint8Array(buffer), (error) => {
        console.error(error);
        return 'failed';
      })
      .then((bytes) => {
        progress.delete(name);
        showProgress();
        // One that did not come in the background is sent for again when it is needed.
        if (bytes === 'failed' && !needed) return parts.delete(name);
        parts.set(name, bytes);
        // The game takes a part that it has not asked for yet as soon as it has come.
        if (running && bytes !== 'failed') handOver(name);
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
      if (state instanceof Uint8Array) handOver(name);
      else if (state === 'failed') parts.delete(name);
      if (state === 'failed') answer = 2;
      else if (answer === 1 && state !== 'handed' && !(state instanceof Uint8Array)) answer = 0;
    }
    return answer;
  }

  function fetchInTurn() {
    if (inBackground) return;
    const name = waiting.shift();
    if (name === undefined) return;
    if (parts.has(name)) return fetchInTurn();
    inBackground = true;
    fetchPart(name, false).then(() => {
      inBackground = false;
      fetchInTurn();
    });
  }

  // A level has begun to take taps: what the child will want next, and the music, come meanwhile, one part
  // at a time.
  const after = { 8: 0, 9: 6, 10: 8, 11: 8 };
  function playing(level) {
    if (!table) return;
    const next = level in after ? after[level] : level + 1;
    const moduleOf = (shown) => Object.keys(table).find((name) => table[name].levels[shown]);
    const module = moduleOf(level);
    const nextModule = moduleOf(next);
    const later = (name) => (table[name] ? table[name].later : []);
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
      progress.set('program', [shares.script[0] + shares.code[0], shares.script[1] + shares.code[1]]);
      showProgress();
    };
  }
  const code = fetchUnpacked('mirel-pinewood.wasm.gz', {}, countProgram('code'));
  function instantiateWasm(imports, received) {
    code.then(({ stream }) => WebAssembly.instantiateStreaming(
      new Response(stream, { headers: { 'Content-Type': 'application/wasm' } }), imports))
      .then((made) => {
        progress.delete('program');
        showProgress();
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
  fetch('parts.json').then((response) => response.json()).then((read) => {
    table = read;
  }, (error) => console.error(`parts.json: ${error}`));
  // The shell's first part is wanted before anything else of the game can show.
  fetchPart('VAVClass', true);
  progress.set('program', [0, 0]);
  showProgress();

  // Once the game draws its own picture, the page's gives way to it, and what has come so far is kept for
  // later visits: only now, so that the service worker finds it in the browser's cache, not on the way.
  function pictured() {
    const cover = document.getElementById('cover');
    if (cover) cover.remove();
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
  }

  return { hasParts, playing, instantiateWasm, pictured };
})();
