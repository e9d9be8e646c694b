// Plays the browser version in the system's Chromium as a child with a phone held sideways would: from an
// empty store through the preloader, the menu, the bonus and the map into level 1 and to its end, by touch at
// the places that the test build's hook reports. Then a reload keeps the progress, and so does one offline, and a
// second page beside the first saves nothing.
// usage: node play.mjs SITE

import { execFileSync } from 'node:child_process';
import { createReadStream, mkdtempSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { chromium } from 'playwright-core';
import { swipe } from './browser.mjs';

const site = process.argv[2];
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.png': 'image/png' };
const stage = { width: 800, height: 480 };
const minutes = 12;

// A plain static server. Some servers send a compressed file as compressed on the way, so that the browser
// unpacks it; this one does so with the map's package.
const unpackedOnTheWay = 'SelectionScreen.pack.gz';

function serve() {
  const server = createServer((request, response) => {
    const path = normalize(join(site, decodeURIComponent(new URL(request.url, 'http://x').pathname)));
    const file = path.endsWith('/') ? join(path, 'index.html') : path;
    try {
      const size = statSync(file).size;
      response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream',
        'Content-Length': size, ...(file.endsWith(unpackedOnTheWay) && { 'Content-Encoding': 'gzip' }) });
      createReadStream(file).pipe(response);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const fail = (message) => { throw new Error(message); };
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

class Child {
  constructor(page) { this.page = page; }

  ask(request) {
    return this.page.evaluate((r) => JSON.parse(Module.ccall('pinewoodHook', 'string', ['string'], [r])), request);
  }

  async tapAt([x, y]) {
    const box = await this.page.evaluate(() => [innerWidth, innerHeight]);
    await this.page.touchscreen.tap((x + 0.5) * box[0] / stage.width, (y + 0.5) * box[1] / stage.height);
    await pause(400);
  }

  async press(name) {
    const at = await this.ask(`target ${name}`);
    if (at) await this.tapAt(at);
    return at !== null;
  }

  // On the map, which slides after a swipe: only once the button has stopped where it is.
  async pressStill(name) {
    const at = await this.ask(`target ${name}`);
    await pause(300);
    const still = await this.ask(`target ${name}`);
    if (!at || !still || at[0] !== still[0] || at[1] !== still[1]) return false;
    await this.tapAt(still);
    return true;
  }

  async label(path) { return (await this.ask(`find ${path}`))?.label ?? ''; }

  async tap(path) {
    const at = (await this.ask(`find ${path}`))?.at;
    if (at) await this.tapAt(at);
    return Boolean(at);
  }

  swipe(from, to) { return swipe(this.page, from, to); }

  // Level 1: pack the bag and dress Mirel, as the hint hand and the lists show.
  async playLevel1() {
    const gesture = await this.label('hand');
    const state = await this.ask('state');
    if (state.holding) {
      const places = { drop_bag2: 'hitBag2', drop_baby: 'baby1', sBag: 'hitsBag' };
      const place = places[gesture] || 'bag2';
      const centre = (await this.ask(`find ${place}`))?.centre;
      if (centre) await this.tapAt(centre);
    } else if (await this.label('hintH') === 'canAct') {
      await this.tap('bag2');
    } else if (await this.label('list1') === 'stop2') {
      await this.takeFromList('list1.l1', ['torch', 'compass', 'bottle', 'tiffin', 'sBag', 'firstAid']);
    } else if (await this.label('list2') === 'stop2') {
      await this.takeFromList('list2.l2', ['icard', 'cap', 'shoe', 'camping']);
    } else if (gesture.startsWith('startAct')) {
      await this.tap(gesture === 'startAct1' || gesture === 'startAct' ? 'bag1' : 'cupboard');
    }
  }

  async takeFromList(page, items) {
    for (const item of items) {
      if (await this.label(`${page}.${item}1`) !== 'wanted') continue;
      for (const path of [item, `cupboard.${item}`, 'cupboard']) if (await this.tap(path)) return;
    }
  }

  async step() {
    const state = await this.ask('state');
    if (!state.module) {
      for (const button of ['start2', 'btnNo', 'BtnNo', 'BtnPlay']) if (await this.press(button)) return;
      if (state.shell === 'menu') await this.press('hitAll');
    } else if (!state.activity) {
      if (await this.press('btnExploreOK') || await this.ask('target step1Icon')) {
        await this.pressStill('step1Icon');
      } else {
        await this.swipe([400, 450], [508, 450]);
      }
    } else if (state.module === 'bonusPopup') {
      await this.press('BtnCollect');
    } else if (state.module === 'pause') {
      await this.press('btnPlay');
    } else if (state.level && state.level !== 1) {
      // A tap while the map still slid opened another level: the browser's back leaves it.
      await this.page.evaluate(() => history.back());
      await pause(800);
    } else if (state.module === 'play') {
      await this.press('btnStart');
    } else if (state.module === 'newTaskScreen') {
      await pause(800);
      await this.press('BtnContinue');
    } else if (state.panelUp) {
      await this.tap('taskUp.scoreBox.btnNextTS');
    } else if (state.padOpen) {
      await this.press('BtnContinue');
    } else if (state.takesTaps && !state.speaking) {
      await this.playLevel1();
    }
    await pause(150);
  }
}

async function until(page, what, test) {
  const child = new Child(page);
  const end = Date.now() + minutes * 60000;
  let seen = '';
  while (Date.now() < end) {
    const state = await child.ask('state');
    if (await test(state)) return child;
    const where = `${state.shell} ${state.module} ${state.level} ${JSON.stringify(state.played)}`;
    if (where !== seen && process.env.PINEWOOD_VERBOSE) console.log(`  ${where}`);
    seen = where;
    await child.step();
  }
  await page.screenshot({ path: join(site, 'stuck.png') });
  fail(`stuck on the way to ${what}: ${JSON.stringify(await child.ask('state'))}`);
}

async function started(page) {
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun &&
    JSON.parse(Module.ccall('pinewoodHook', 'string', ['string'], ['state'])) !== null, null, { timeout: 60000 });
}

const server = await serve();
const address = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(join(tmpdir(), 'pinewood-chromium-'));
const browserPath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const begun = Date.now();
const context = await chromium.launchPersistentContext(profile, {
  executablePath: browserPath,
  headless: true,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  viewport: { width: 780, height: 360 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
});
try {
  const page = context.pages()[0] || await context.newPage();
  page.on('pageerror', (error) => console.error(`page: ${error}`));
  page.on('crash', () => console.error('the page crashed'));
  page.on('console', (message) => {
    if (message.type() === 'error' && process.env.PINEWOOD_VERBOSE) console.error(`console: ${message.text()}`);
  });
  let bytes = 0;
  page.on('response', async (response) => {
    const length = Number(response.headers()['content-length'] || 0);
    bytes += length;
  });
  const opened = Date.now();
  await page.goto(address);
  await page.waitForFunction(() => performance.getEntriesByName('first-picture').length > 0, null,
    { timeout: 60000 });
  const firstPicture = await page.evaluate(() => performance.getEntriesByName('first-picture')[0].startTime);
  const before = await page.evaluate((at) => performance.getEntriesByType('resource')
    .concat(performance.getEntriesByType('navigation'))
    .filter((entry) => entry.responseEnd <= at)
    .reduce((sum, entry) => sum + (entry.encodedBodySize || 0), 0), firstPicture);
  console.log(`first picture after ${(firstPicture / 1000).toFixed(2)} s and ${(before / 1048576).toFixed(2)} MiB`);
  await page.screenshot({ path: join(site, 'preloader.png') });
  await started(page);

  // The level is over once it has been marked played and the map shows again.
  let marked = false;
  await until(page, 'the end of level 1', (s) => {
    marked ||= Boolean(s.played && s.played[0]);
    return marked && s.module === 'levelSelection';
  });
  await page.screenshot({ path: join(site, 'map-after-level-1.png') });
  console.log(`level 1 played to its end in ${((Date.now() - opened) / 1000).toFixed(0)} s, ${(bytes / 1048576).toFixed(1)} MiB fetched`);

  await page.reload();
  await started(page);
  await until(page, 'the map after a reload', (s) => s.module === 'levelSelection' && s.played[0]);
  console.log('a reload keeps the progress');

  await context.setOffline(true);
  await page.reload();
  await started(page);
  await until(page, 'the map offline', (s) => s.module === 'levelSelection' && s.played[0]);
  await page.screenshot({ path: join(site, 'offline.png') });
  console.log('an offline reload plays');

  // A page opened beside the first plays from the record, saves nothing and says so on the menu; once the
  // first has closed, a page opened later keeps the progress again.
  await context.setOffline(false);
  await context.addInitScript(() => {
    window.storeWrites = 0;
    const write = Storage.prototype.setItem;
    Storage.prototype.setItem = function setItem(key, value) {
      if (String(key).startsWith('mirel-pinewood/')) window.storeWrites += 1;
      return write.call(this, key, value);
    };
  });
  const another = async () => {
    const opened = await context.newPage();
    opened.on('pageerror', (error) => console.error(`page: ${error}`));
    await opened.goto(address);
    await started(opened);
    return opened;
  };
  const saying = 'Nothing is saved here';
  const beside = await another();
  if (!(await new Child(beside).ask('state')).notice.includes(saying)) fail('the page beside the first would save');
  await beside.screenshot({ path: join(site, 'beside.png') });
  await until(beside, 'the map beside the first page', (s) => s.module === 'levelSelection' && s.played[0]);
  if (await beside.evaluate(() => window.storeWrites) !== 0) fail('the page beside the first saved');
  if ((await new Child(page).ask('state')).notice !== '') fail('the first page says that it saves nothing');
  await page.close();
  await beside.waitForFunction(async () => (await navigator.locks.query()).held.length === 0);
  const later = await another();
  await until(later, 'the map after the first page has closed', (s) => s.module === 'levelSelection' && s.played[0]);
  if ((await new Child(later).ask('state')).notice !== '') fail('the later page says that it saves nothing');
  if (await later.evaluate(() => window.storeWrites) === 0) fail('the later page saved nothing');
  if (await beside.evaluate(() => window.storeWrites) !== 0) fail('the page beside the first saved');
  console.log('a page beside the first saves nothing, and one after it saves');

  // The home screen takes the manifest's icons at the sizes it says.
  const icons = await later.evaluate(async () => {
    const manifest = await (await fetch('manifest.webmanifest')).json();
    return Promise.all(manifest.icons.map(async ({ src, sizes }) => {
      const image = new Image();
      image.src = src;
      await image.decode();
      return { src, sizes, drawn: `${image.naturalWidth}x${image.naturalHeight}` };
    }));
  });
  const wrong = icons.filter((icon) => icon.sizes !== 'any' && icon.sizes !== icon.drawn);
  if (wrong.length || !icons.some((icon) => icon.sizes === '512x512')) fail(`icons: ${JSON.stringify(icons)}`);
  console.log(`the icons are as the manifest says; all in ${((Date.now() - begun) / 1000).toFixed(0)} s`);
} finally {
  await context.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
