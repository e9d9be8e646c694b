// The page's loader in Node, with a fetch of our own that answers only when told, and as much as told: what it
// fetches in the background comes one part at a time and only while the game waits for nothing, a part that
// is coming in the background shows the bar once the game waits for it, and where the browser cannot unpack a
// stream the loader unpacks the parts itself, whatever kinds of block they were packed with.
// usage: node loader.mjs

import assert from 'node:assert/strict';
import { randomBytes } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const web = join(dirname(fileURLToPath(import.meta.url)), '../../web');
const settle = () => new Promise((resolve) => setTimeout(resolve, 30));

// What each part holds, the same at every fetch: text that packs well, and bytes that do not.
const contents = new Map();
const contentOf = (name) => {
  if (!contents.has(name)) {
    contents.set(name, Buffer.concat([Buffer.from(`${name} `.repeat(2000)), randomBytes(5000),
      Buffer.from(name.split('').reverse().join('').repeat(300))]));
  }
  return contents.get(name);
};

const table = {
  VAVClass: { first: ['VAVClass'], levels: {}, later: ['VAVClass.music'] },
  SelectionScreen: { first: ['SelectionScreen'], levels: {}, later: ['SelectionScreen.music'] },
  Bramblet: { first: ['Bramblet'], levels: { 1: ['level1'], 2: ['level1', 'level2'] }, later: ['Bramblet.music'] },
};

// A page with one loader, whose fetches wait to be answered. `level` packs the parts, as gzip's levels do:
// 0 with stored blocks only, 1 and 9 with blocks of the fixed codes and of codes of their own.
function page({ unpacks = true, level = 9 } = {}) {
  const bar = { style: {}, firstElementChild: { style: {} } };
  const asked = [];  // [name, options]
  const answers = new Map();  // name: the stream's controller and the bytes still to send
  const handed = new Map();
  const heap = new Uint8Array(1 << 22);
  let next = 0;
  const globals = {
    document: {
      getElementById: (id) => (id === 'loading' ? bar : null),
      createElement: () => ({}),
      body: { appendChild() {} },
    },
    URL: { createObjectURL: () => 'blob:' },
    navigator: {},
    allocateUTF8: (text) => {
      const at = next;
      heap.set(Buffer.from(`${text}\0`), at);
      next += text.length + 1;
      return at;
    },
    Module: {
      HEAPU8: heap,
      _malloc: (size) => { const at = next; next += size; return at; },
      _free() {},
      _pinewoodPackage: (name, at, size) => {
        const text = Buffer.from(heap.subarray(name, heap.indexOf(0, name))).toString();
        handed.set(text, Buffer.from(heap.subarray(at, at + size)));
      },
    },
    DecompressionStream: unpacks ? DecompressionStream : undefined,
    fetch: (file, options = {}) => new Promise((resolve) => {
      const name = file.replace(/\.pack\.gz$/, '');
      asked.push([name, options]);
      const bytes = name === 'parts.json' ? Buffer.from(JSON.stringify(table)) :
        gzipSync(name.startsWith('mirel-pinewood') ? Buffer.from('program') : contentOf(name), { level });
      const body = new ReadableStream({
        start(controller) { answers.set(name, { controller, bytes }); },
      });
      resolve(new Response(body, { headers: { 'Content-Length': String(bytes.length) } }));
    }),
  };
  const names = Object.keys(globals);
  const make = new Function(...names, `${readFileSync(join(web, 'inflate.js'), 'utf8')}
    ${readFileSync(join(web, 'loader.js'), 'utf8')}; return pinewoodLoader;`);
  const loader = make(...names.map((name) => globals[name]));
  // Sends the share of what is left of the named file, and ends it once all is sent, or at once if it `ends`.
  const answer = async (name, share = 1, { ends = false } = {}) => {
    await settle();
    const answering = answers.get(name);
    assert.ok(answering, `${name} was not asked for`);
    const count = Math.ceil(answering.bytes.length * share);
    answering.controller.enqueue(new Uint8Array(answering.bytes.subarray(0, count)));
    answering.bytes = answering.bytes.subarray(count);
    if (!answering.bytes.length || ends) answering.controller.close();
    await settle();
  };
  return { loader, bar, asked, answer, handed, shown: () => bar.style.display === 'block' };
}

// The game as far as its menu: the program, the table, and the shell's part.
async function atTheMenu(options) {
  const it = page(options);
  const { loader, answer } = it;
  await answer('parts.json');
  for (const name of ['mirel-pinewood.js.gz', 'mirel-pinewood.wasm.gz', 'VAVClass']) await answer(name);
  globalThis.WebAssembly.instantiateStreaming = async () => ({ instance: {}, module: {} });
  loader.instantiateWasm({}, () => {});
  await settle();
  assert.equal(loader.hasParts('VAVClass', 0), 1);
  return it;
}
const backgroundAsked = (asked) => asked.filter(([, options]) => options.priority === 'low').map(([name]) => name);

// The menu's music comes once the menu shows, and the map's after it; what the game waits for meanwhile comes
// beside the part already on its way, and the next waits until nothing else is waited for.
{
  const { loader, asked, answer, shown } = await atTheMenu();
  assert.deepEqual(backgroundAsked(asked), []);
  assert.ok(!shown(), 'the bar shows while the game waits for nothing');
  loader.showsMenu();
  await settle();
  assert.deepEqual(backgroundAsked(asked), ['VAVClass.music']);
  assert.ok(!shown(), 'the bar shows for the music');
  assert.equal(loader.hasParts('Bramblet', 1), 0);
  assert.ok(shown(), 'no bar while the present comes');
  await answer('VAVClass.music');
  assert.deepEqual(backgroundAsked(asked), ['VAVClass.music'], 'the map\'s music came before what the game waits for');
  await answer('Bramblet');
  await answer('level1');
  assert.equal(loader.hasParts('Bramblet', 1), 1);
  assert.ok(!shown(), 'the bar stays once all has come');
  assert.deepEqual(backgroundAsked(asked), ['VAVClass.music', 'SelectionScreen.music']);
  console.log('the menu\'s music and then the map\'s come in the background, and wait while the game waits');
}

// Level 1 plays, and level 2's part comes in the background; the child opens level 2 while it comes.
{
  const { loader, asked, answer, bar, shown } = await atTheMenu();
  assert.equal(loader.hasParts('Bramblet', 1), 0);
  await answer('Bramblet');
  await answer('level1');
  loader.playing(1);
  await answer('Bramblet.music');
  await answer('VAVClass.music');
  await answer('SelectionScreen.music');
  await answer('level2', 0.5);
  assert.ok(backgroundAsked(asked).includes('level2'));
  assert.ok(!shown(), 'the bar shows for what the game does not wait for');
  assert.equal(loader.hasParts('Bramblet', 2), 0);
  assert.ok(shown(), 'no bar for a part that was coming in the background when it was needed');
  assert.match(bar.firstElementChild.style.width, /^(4\d|5\d)%$/);
  await answer('level2');
  assert.equal(loader.hasParts('Bramblet', 2), 1);
  assert.ok(!shown());
  assert.equal(asked.filter(([name]) => name === 'level2').length, 1, 'level 2\'s part was fetched twice');
  console.log('a part that comes in the background shows the bar once the game waits for it');
}

// Without the browser's own unpacking, the loader's does it, for every kind of block, and a part cut short is
// a part that did not come.
for (const level of [0, 1, 9]) {
  const { loader, answer, handed } = await atTheMenu({ unpacks: false, level });
  assert.deepEqual(handed.get('VAVClass'), contentOf('VAVClass'));
  assert.equal(loader.hasParts('Bramblet', 1), 0);
  await answer('Bramblet');
  await answer('level1');
  assert.equal(loader.hasParts('Bramblet', 1), 1);
  assert.deepEqual(handed.get('level1'), contentOf('level1'));
}
{
  const { loader, answer } = await atTheMenu({ unpacks: false });
  assert.equal(loader.hasParts('Bramblet', 1), 0);
  const errors = [];
  const report = console.error;
  console.error = (error) => errors.push(String(error));
  try {
    await answer('Bramblet', 0.6, { ends: true });
    await answer('level1');
  } finally {
    console.error = report;
  }
  assert.equal(loader.hasParts('Bramblet', 1), 2);
  assert.match(errors.join(' '), /not gzip/);
}
console.log('without the browser\'s unpacking, parts packed with stored, fixed and their own codes unpack alike');
