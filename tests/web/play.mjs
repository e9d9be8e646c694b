// Plays the browser version in the system's Chromium, Firefox and WebKitGTK as a child would: from an empty
// store through the preloader, the menu, the bonus and the map into level 1, by touch or by mouse at the places
// that the test build's hook reports, to the end of its first task (in Chromium, of the whole level). Then a
// reload keeps the progress, and so does one while the site cannot be reached, where the engine keeps pages for
// that. In Chromium, held as a phone, the page also keeps to a notched screen's safe area, pauses upright, leaves
// by the back button from "Time to say goodbye?", and a second page beside the first saves nothing. With
// --without-unpacking each engine instead plays from an empty store into level 1 as a browser that cannot unpack
// a stream, which older ones cannot.
// usage: node play.mjs SITE [--without-unpacking] [ENGINE...]

import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createServer as createListener } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { ask, begun, drag, fail, found, launch, pause, serve, softwareGL, stage } from './browser.mjs';

const site = process.argv[2];
const minutes = 12;

// A port that nothing on this machine listens on now.
function freePort() {
  return new Promise((resolve) => {
    const listener = createListener().listen(0, '127.0.0.1', () => {
      const { port } = listener.address();
      listener.close(() => resolve(port));
    });
  });
}

// WebKitGTK keeps its MiniBrowser in the folder of its library, whose name has its API's version.
function miniBrowser() {
  for (const triplet of readdirSync('/usr/lib')) {
    const folder = join('/usr/lib', triplet);
    if (!statSync(folder).isDirectory()) continue;
    for (const library of readdirSync(folder).filter((name) => /^webkit2gtk-4\.\d+$/.test(name)).sort().reverse()) {
      if (existsSync(join(folder, library, 'MiniBrowser'))) return join(folder, library, 'MiniBrowser');
    }
  }
  return fail('no MiniBrowser of WebKitGTK');
}

// Each engine is driven by its own library; what the scenario asks of a page is the same for all: `evaluate` a
// self-contained function in it, `tap` and `drag` at points of the page, `reload`, `screenshot`, `close`.
const engines = {
  async chromium(profile) {
    const context = await launch(profile, softwareGL, 2);
    const wrap = (page) => ({
      page,
      context,
      evaluate: (fn, arg) => page.evaluate(fn, arg),
      tap: (x, y) => page.touchscreen.tap(x, y),
      drag: (from, to, steps) => drag(page, from, to, steps),
      goto: (address) => page.goto(address),
      reload: () => page.reload(),
      screenshot: (path) => page.screenshot({ path }),
      close: () => page.close(),
    });
    const first = wrap(context.pages()[0] || await context.newPage());
    return { name: 'Chromium', playsTo: 'level', first, another: async () => wrap(await context.newPage()),
      close: () => context.close() };
  },

  async firefox(profile) {
    const puppeteer = (await import('puppeteer-core')).default;
    const browser = await puppeteer.launch({ browser: 'firefox', executablePath: found('firefox-esr'),
      headless: true, userDataDir: profile });
    const page = (await browser.pages())[0] || await browser.newPage();
    const first = {
      evaluate: (fn, arg) => page.evaluate(fn, arg),
      tap: (x, y) => page.mouse.click(x, y),
      async drag(from, to, steps) {
        await page.mouse.move(from.x, from.y);
        await page.mouse.down();
        await page.mouse.move(to.x, to.y, { steps });
        await page.mouse.up();
      },
      goto: (address) => page.goto(address),
      reload: () => page.reload(),
      screenshot: (path) => page.screenshot({ path }),
      close: () => page.close(),
    };
    return { name: 'Firefox', playsTo: 'task', first, close: () => browser.close() };
  },

  // WebKitGTK's own driver starts its MiniBrowser on a screen of its own.
  async webkit(profile) {
    const { Builder, Origin } = await import('selenium-webdriver');
    const binary = miniBrowser();
    const screen = spawn('Xvfb', ['-displayfd', '3', '-nolisten', 'tcp', '-screen', '0', '1024x768x24'],
      { stdio: ['ignore', 'ignore', 'inherit', 'pipe'] });
    const display = await new Promise((resolve, reject) => {
      screen.stdio[3].once('data', (data) => resolve(`${data}`.trim()));
      screen.once('exit', () => reject(new Error('Xvfb did not start')));
    });
    const port = await freePort();
    const env = { ...process.env, DISPLAY: `:${display}`, XDG_DATA_HOME: profile, XDG_CACHE_HOME: profile };
    const driver = spawn(found('WebKitWebDriver'), [`--port=${port}`], { stdio: 'ignore', env });
    const stop = () => { driver.kill(); screen.kill(); };
    let session;
    try {
      for (let tries = 0; !session; ++tries) {
        try {
          session = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
            browserName: 'MiniBrowser',
            'webkitgtk:browserOptions': { binary, args: ['--automation'] },
          }).build();
        } catch (error) {
          if (tries > 40) throw error;
          await pause(250);
        }
      }
      await session.manage().window().setRect({ width: 780, height: 420 });
    } catch (error) {
      stop();
      throw error;
    }
    const pointer = (at) => ({ x: Math.round(at.x), y: Math.round(at.y), origin: Origin.VIEWPORT });
    const first = {
      evaluate: (fn, arg) => session.executeScript(`return (${fn}).apply(null, arguments)`, arg),
      tap: (x, y) => session.actions({ async: true }).move(pointer({ x, y })).press().release().perform(),
      async drag(from, to, steps) {
        let actions = session.actions({ async: true }).move(pointer(from)).press();
        for (let step = 1; step <= steps; ++step) {
          actions = actions.move({ ...pointer({ x: from.x + (to.x - from.x) * step / steps,
            y: from.y + (to.y - from.y) * step / steps }), duration: 20 });
        }
        await actions.release().perform();
      },
      goto: (address) => session.get(address),
      reload: () => session.navigate().refresh(),
      async screenshot(path) { writeFileSync(path, Buffer.from(await session.takeScreenshot(), 'base64')); },
      close: () => session.close(),
    };
    return { name: 'WebKitGTK', playsTo: 'task', first,
      async close() {
        await session.quit().catch(() => {});
        stop();
      } };
  },
};

class Child {
  constructor(page) { this.page = page; }

  ask(request) { return ask(this.page, request); }

  // Where a point of the stage lies on the page, wherever the page has put the stage.
  async onPage([x, y]) {
    const [left, top, width, height] = await this.page.evaluate(() => {
      const box = document.getElementById('canvas').getBoundingClientRect();
      return [box.left, box.top, box.width, box.height];
    });
    return { x: left + x * width / stage.width, y: top + y * height / stage.height };
  }

  async tapAt([x, y]) {
    const at = await this.onPage([x + 0.5, y + 0.5]);
    await this.page.tap(at.x, at.y);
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

  async swipe(from, to) {
    await this.page.drag(await this.onPage(from), await this.onPage(to), 12);
    await pause(800);
  }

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

async function until(page, what, test, ms = minutes * 60000) {
  const child = new Child(page);
  const end = Date.now() + ms;
  let seen = '';
  while (Date.now() < end) {
    const state = await child.ask('state');
    if (state && await test(state)) return child;
    const where = state && `${state.shell} ${state.module} ${state.level} ${JSON.stringify(state.played)}`;
    if (where !== seen && process.env.PINEWOOD_VERBOSE) console.log(`  ${where}`);
    seen = where;
    if (state) await child.step();
    else await pause(250);
  }
  await page.screenshot(join(site, 'stuck.png'));
  fail(`stuck on the way to ${what}: ${JSON.stringify(await child.ask('state'))}`);
}

async function waitFor(page, what, test, ms = 60000) {
  const end = Date.now() + ms;
  for (;;) {
    if (await page.evaluate(test, null).catch(() => false)) return;
    if (Date.now() > end) fail(`${what} did not come within ${ms / 1000} s`);
    await pause(200);
  }
}

// Waits, without a tap, for the hook's state to pass the test.
async function comes(page, what, test, ms = 10000) {
  const child = new Child(page);
  const end = Date.now() + ms;
  for (;;) {
    const state = await child.ask('state').catch(() => null);
    if (state && test(state)) return;
    if (Date.now() > end) fail(`${what} did not come within ${ms / 1000} s: ${JSON.stringify(state)}`);
    await pause(200);
  }
}

const started = (page) => waitFor(page, 'the game', begun);
const progressKept = (s) => s.module === 'levelSelection' && (s.played[0] || s.acts[0] > 0);

// What every engine plays: level 1 to the end of its first task or of the level, then a reload, and a reload
// while the site cannot be reached.
async function play(engine, page, server, address) {
  const opened = Date.now();
  server.sent = 0;
  await page.goto(address);
  await waitFor(page, 'the first picture', () => performance.getEntriesByName('first-picture').length > 0);
  const [firstPicture, before] = await page.evaluate(() => {
    const at = performance.getEntriesByName('first-picture')[0].startTime;
    return [at, performance.getEntriesByType('resource').concat(performance.getEntriesByType('navigation'))
      .filter((entry) => entry.responseEnd <= at).reduce((sum, entry) => sum + (entry.encodedBodySize || 0), 0)];
  });
  console.log(`${engine.name}: first picture after ${(firstPicture / 1000).toFixed(2)} s and ` +
    `${(before / 1048576).toFixed(2)} MiB`);
  await page.screenshot(join(site, `preloader-${engine.name}.png`));
  await started(page);

  if (engine.playsTo === 'level') {
    // The level is over once it has been marked played and the map shows again.
    let marked = false;
    await until(page, 'the end of level 1', (s) => {
      marked ||= Boolean(s.played && s.played[0]);
      return marked && s.module === 'levelSelection';
    });
  } else {
    await until(page, 'the end of level 1\'s first task', (s) => s.acts[0] > 0);
  }
  await page.screenshot(join(site, `level-1-${engine.name}.png`));
  const task = engine.playsTo === 'level' ? 'last' : 'first';
  console.log(`${engine.name}: level 1 played to the end of its ${task} task in ` +
    `${((Date.now() - opened) / 1000).toFixed(0)} s, ${(server.sent / 1048576).toFixed(1)} MiB sent by the site`);

  await page.reload();
  await started(page);
  await until(page, 'the map after a reload', progressKept);
  console.log(`${engine.name}: a reload keeps the progress`);

  const kept = await page.evaluate(() => Boolean(navigator.serviceWorker && navigator.serviceWorker.controller));
  if (!kept) {
    console.log(`${engine.name}: keeps no pages for use without a network here, so nothing is played offline`);
    return;
  }
  server.reachable = false;
  try {
    await page.reload();
    await started(page);
    await until(page, 'the map offline', progressKept);
  } finally {
    server.reachable = true;
  }
  await page.screenshot(join(site, `offline-${engine.name}.png`));
  console.log(`${engine.name}: a reload without the site plays`);
}

// Chromium as a phone: a notch, an upright phone, the back button, and a second page beside the first.
async function asPhone(engine, page, address) {
  const { context } = page;
  const child = new Child(page);
  const cdp = await context.newCDPSession(page.page);

  // With a notch at either side, and a bar along the bottom, every button of the menu and of the level's head-up
  // display lies wholly inside the safe area.
  const insets = { top: 0, bottom: 20, left: 44, right: 44 };
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
  const outside = async (where) => {
    const [width, height] = await page.evaluate(() => [innerWidth, innerHeight]);
    const parts = await child.ask('boxes ^btn(?!_Games$)|^(txtCoin|coinAdd3|starText|txtTime|gameBar)$');
    if (parts.length === 0) fail(`no buttons on ${where}`);
    const wrong = [];
    for (const { name, box: [x, y, w, h] } of parts) {
      const from = await child.onPage([x, y]);
      const to = await child.onPage([x + w, y + h]);
      if (from.x < insets.left - 0.5 || from.y < insets.top - 0.5 || to.x > width - insets.right + 0.5 ||
          to.y > height - insets.bottom + 0.5) wrong.push(name);
    }
    if (wrong.length) fail(`outside the safe area on ${where}: ${wrong.join(', ')}`);
  };
  await child.page.evaluate(() => history.back());
  await until(page, 'the menu', (s) => s.shell === 'menu' && !s.module);
  await pause(1000);
  await outside('the menu');
  await page.screenshot(join(site, 'notch-menu.png'));
  await until(page, 'level 1', (s) => s.module === 'game' && s.level === 1);
  await outside('level 1');
  await page.screenshot(join(site, 'notch-level.png'));
  console.log('Chromium: with a notch every button lies inside the safe area');

  // Upright, the game stands still and is silent; turned back, it shows the pause as after being hidden.
  await until(page, 'a line in level 1', (s) => s.module === 'game' && s.speaking);
  const sideways = await page.evaluate(() => [innerWidth, innerHeight]);
  await page.page.setViewportSize({ width: sideways[1], height: sideways[0] });
  await pause(300);
  const { frame } = await child.ask('state');
  const heard = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ?
    Module.SDL2.audioContext.state : 'none'));
  await pause(1000);
  const upright = await child.ask('state');
  if (upright.frame !== frame) fail(`upright, the game went on from frame ${frame} to ${upright.frame}`);
  if (heard === 'running') fail('upright, the sound plays on');
  await page.screenshot(join(site, 'upright.png'));
  await page.page.setViewportSize({ width: sideways[0], height: sideways[1] });
  await comes(page, 'frames after turning back', (s) => s.frame > frame, 5000);
  if ((await child.ask('state')).module !== 'pause') fail('turned back, the level shows no pause');
  console.log('Chromium: upright, no frame passes and nothing sounds; turned back, the level is paused');

  // The back button from "Time to say goodbye?" leaves for what was open before. A page that has nothing before
  // it stays, and the back button and the popup's buttons go on answering.
  const before = `${address}icon.svg`;
  const leaving = await engine.another();
  await leaving.goto(before);
  await leaving.goto(address);
  await started(leaving);
  await until(leaving, 'the menu', (s) => s.shell === 'menu' && !s.module);
  await leaving.evaluate(() => history.back());
  await comes(leaving, 'the goodbye', (s) => s.shell === 'exitScreen');
  await leaving.evaluate(() => history.back());
  await waitFor(leaving, 'leaving the page', () => typeof Module === 'undefined', 10000);
  if (leaving.page.url() !== before) fail(`the back button went to ${leaving.page.url()}`);
  await leaving.close();
  // A new page begins on a blank entry, which the game takes the place of.
  const staying = await engine.another();
  await staying.evaluate((at) => location.replace(at), address).catch(() => {});
  await started(staying);
  if (await staying.evaluate(() => history.length) !== 2) fail('the page has something before it');
  const stayed = async () => {
    await pause(1500);
    if (await staying.evaluate(() => typeof Module === 'undefined')) fail('a page with nothing before it left');
  };
  await until(staying, 'the menu', (s) => s.shell === 'menu' && !s.module);
  await staying.evaluate(() => history.back());
  await comes(staying, 'the goodbye', (s) => s.shell === 'exitScreen');
  await pause(1000);
  await staying.evaluate(() => history.back());
  await stayed();
  await new Child(staying).press('btnYes');
  await stayed();
  await new Child(staying).press('btnNo');
  await comes(staying, 'the menu after the goodbye', (s) => s.shell === 'menu' && !s.module);
  await staying.evaluate(() => history.back());
  await comes(staying, 'the goodbye again', (s) => s.shell === 'exitScreen');
  await staying.close();
  console.log('Chromium: the back button leaves from the goodbye, and where it cannot, goes on answering');

  // A page opened beside the first plays from the record, saves nothing and says so on the menu; once the
  // first has closed, a page opened later keeps the progress again.
  await context.addInitScript(() => {
    window.storeWrites = 0;
    const write = Storage.prototype.setItem;
    Storage.prototype.setItem = function setItem(key, value) {
      if (String(key).startsWith('mirel-pinewood/')) window.storeWrites += 1;
      return write.call(this, key, value);
    };
  });
  const another = async () => {
    const opened = await engine.another();
    opened.page.on('pageerror', (error) => console.error(`page: ${error}`));
    await opened.goto(address);
    await started(opened);
    return opened;
  };
  const saying = 'Nothing is saved here';
  const beside = await another();
  if (!(await new Child(beside).ask('state')).notice.includes(saying)) fail('the page beside the first would save');
  await beside.screenshot(join(site, 'beside.png'));
  await until(beside, 'the map beside the first page', progressKept);
  if (await beside.evaluate(() => window.storeWrites) !== 0) fail('the page beside the first saved');
  if ((await child.ask('state')).notice !== '') fail('the first page says that it saves nothing');
  await page.close();
  await waitFor(beside, 'the first page\'s lock to go', async () => (await navigator.locks.query()).held.length === 0);
  const later = await another();
  await until(later, 'the map after the first page has closed', progressKept);
  if ((await new Child(later).ask('state')).notice !== '') fail('the later page says that it saves nothing');
  if (await later.evaluate(() => window.storeWrites) === 0) fail('the later page saved nothing');
  if (await beside.evaluate(() => window.storeWrites) !== 0) fail('the page beside the first saved');
  console.log('Chromium: a page beside the first saves nothing, and one after it saves');
  return later;
}

// Chromium offers to install the page, and the home screen takes the manifest's icons and screenshots at the
// sizes it says, with a maskable icon.
async function installable(page) {
  const manifest = await page.evaluate(async () => {
    const text = await (await fetch('manifest.webmanifest')).json();
    const measure = (entries) => Promise.all((entries || []).map(async (entry) => {
      const image = new Image();
      image.src = entry.src;
      await image.decode();
      return { ...entry, drawn: `${image.naturalWidth}x${image.naturalHeight}` };
    }));
    return { ...text, icons: await measure(text.icons), screenshots: await measure(text.screenshots) };
  });
  const wrong = [...manifest.icons, ...manifest.screenshots].filter((i) => i.sizes !== 'any' && i.sizes !== i.drawn);
  if (wrong.length) fail(`not of the sizes said: ${JSON.stringify(wrong)}`);
  if (!manifest.id) fail('the manifest has no id');
  if (!manifest.icons.some((icon) => icon.sizes === '512x512' && icon.purpose === 'any')) fail('no 512 px icon');
  if (!manifest.icons.some((icon) => icon.purpose === 'maskable')) fail('no maskable icon');
  if (!manifest.screenshots.some((shot) => shot.form_factor === 'wide')) fail('no screenshot of the game');
  const cdp = await page.context.newCDPSession(page.page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  if (installabilityErrors.length) fail(`Chromium would not install it: ${JSON.stringify(installabilityErrors)}`);
  console.log('the manifest is complete, and its pictures are of the sizes it says');
}

// Into level 1 where the page finds no DecompressionStream.
async function withoutUnpacking(engine, page, address) {
  const opened = Date.now();
  await page.goto(address);
  await started(page);
  if (await page.evaluate(() => typeof DecompressionStream !== 'undefined')) fail('the page has DecompressionStream');
  await until(page, 'level 1', (s) => s.level === 1 && s.takesTaps);
  console.log(`${engine.name}: without DecompressionStream, level 1 takes taps after ` +
    `${((Date.now() - opened) / 1000).toFixed(0)} s`);
}

const flags = process.argv.slice(3).filter((word) => word.startsWith('--'));
const unpacking = !flags.includes('--without-unpacking');
const named = process.argv.slice(3).filter((word) => !word.startsWith('--'));
const chosen = named.length ? named : Object.keys(engines);
// Some servers send a compressed file as compressed on the way, so that the browser unpacks it; this one does so
// with the map's package.
const server = await serve(site, { encodedOnTheWay: 'SelectionScreen.pack.gz',
  hidden: unpacking ? [] : ['DecompressionStream'] });
const address = server.url;
try {
  for (const name of chosen) {
    const begun = Date.now();
    const profile = mkdtempSync(join(tmpdir(), `pinewood-${name}-`));
    const engine = await engines[name](profile);
    try {
      const page = engine.first;
      if (page.page) {
        page.page.on('pageerror', (error) => console.error(`page: ${error}`));
        page.page.on('crash', () => console.error('the page crashed'));
      }
      if (!unpacking) {
        await withoutUnpacking(engine, page, address);
        continue;
      }
      await play(engine, page, server, address);
      if (engine.another) await installable(await asPhone(engine, page, address));
      console.log(`${engine.name}: all in ${((Date.now() - begun) / 1000).toFixed(0)} s`);
    } finally {
      await engine.close();
      rmSync(profile, { recursive: true, force: true });
    }
  }
} finally {
  server.close();
}
