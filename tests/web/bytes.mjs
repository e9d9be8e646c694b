// Measures what a phone's first visit costs: the bytes that our own plain static server has sent before each
// moment (the page's own picture, the menu's Play, level 1 taking its first tap from an empty store, through
// the present and the map), and the whole folder. The server sends at 10 Mbit/s, one line shared by all that
// is fetched, so that what the page asks for early and what it asks for later keep their order. The child
// stays on the menu until its music sounds and on the map until the map's does, as a child who listens would.
// Fails above the figures that a first visit is allowed, if a screen's music does not sound there soon, and if
// a second visit fetches anything again.
// usage: node bytes.mjs SITE

import { mkdtempSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { ask, launch, pause, serve, softwareGL, swipe, tapStage } from './browser.mjs';

const site = process.argv[2];
const megabyte = 1e6;
const limits = { firstPicture: 0.5, playTappable: 2.5, levelOneTaps: 6, wholeFolder: 24 };

// What the folder holds for a visitor: not the pictures that the browser tests leave in it.
function wholeFolder() {
  return readdirSync(site).filter((name) => !name.endsWith('.png') || name.startsWith('icon-'))
    .reduce((sum, name) => sum + statSync(join(site, name)).size, 0);
}

const ready = (page) => page.evaluate(() => typeof Module !== 'undefined' && Module.calledRun === true);
// How long a screen's music may take to sound once the screen shows.
const musicWithin = 10000;  // ms

// Waits, once on each screen, until its music sounds: `moments[screen]` keeps when it did.
async function listen(page, moments, screen) {
  if (moments[screen]) return;
  const since = Date.now();
  for (;;) {
    const state = await ask(page, 'state');
    if (state.music) break;
    if (Date.now() - since > musicWithin) {
      moments[screen] = -1;
      return;
    }
    await pause(100);
  }
  moments[screen] = Date.now();
  moments[`${screen}After`] = moments[screen] - since;
}

// Taps what a child taps on the way from the preloader to level 1's first tap, as the hook shows it.
async function walkToLevelOne(page, moments) {
  const end = Date.now() + 5 * 60000;
  while (Date.now() < end) {
    if (!(await ready(page))) {
      await pause(100);
      continue;
    }
    const state = await ask(page, 'state');
    if (state.level === 1 && state.takesTaps) return;
    if (state.level && state.level !== 1) {
      // A tap while the map still slid opened another level: the browser's back leaves it.
      await page.evaluate(() => history.back());
      await pause(800);
      continue;
    }
    if (state.module === 'levelSelection') await listen(page, moments, 'mapMusic');
    const names = state.module ? ['BtnCollect', 'btnExploreOK', 'step1Icon', 'btnStart'] : ['start2', 'BtnPlay'];
    for (const name of names) {
      let at = await ask(page, `target ${name}`);
      if (!at) continue;
      // The map slides after a tap: only a button that has stopped where it is.
      await pause(300);
      const still = await ask(page, `target ${name}`);
      if (!still || still[0] !== at[0] || still[1] !== at[1]) break;
      at = still;
      if (name === 'BtnPlay') await listen(page, moments, 'menuMusic');
      await tapStage(page, at);
      break;
    }
    // The map has slid away from level 1: back to its start.
    if (state.module === 'levelSelection' && !(await ask(page, 'target step1Icon'))) await swipe(page, [300, 432], [540, 432]);
    await pause(250);
  }
  throw new Error(`level 1 did not come: ${JSON.stringify(await ask(page, 'state'))}`);
}

// The line: 10 Mbit/s, shared by all that is fetched, with the times at which the bytes so far had been sent.
const server = await serve(site, { bitsPerSecond: 10e6, lastModified: true });
const { asked, sentBefore } = server;
const address = server.url;
const profile = mkdtempSync(join(tmpdir(), 'pinewood-bytes-'));
const context = await launch(profile, softwareGL, 3);
let failed = false;
try {
  const page = context.pages()[0] || await context.newPage();
  page.on('pageerror', (error) => console.error(`page: ${error}`));
  const moments = {};
  await page.goto(address);
  // The page's own picture is its first paint, and it comes before the program draws.
  const painted = () => {
    const [first] = performance.getEntriesByName('first-contentful-paint');
    const [program] = performance.getEntriesByName('first-picture');
    return first && program && [first.startTime, program.startTime, performance.timeOrigin];
  };
  const [paint, program, origin] = await (await page.waitForFunction(painted, null, { timeout: 60000 })).jsonValue();
  if (paint >= program) {
    console.error('the page showed nothing before the program drew');
    failed = true;
  }
  moments.firstPicture = origin + paint;
  await walkToLevelOne(page, moments);
  // The game marks when its menu shows, with Play, and when level 1 takes taps.
  [moments.playTappable, moments.levelOneTaps] = await page.evaluate(() => ['menu', 'playing-1']
    .map((name) => performance.getEntriesByName(name)[0])
    .map((mark) => (mark ? performance.timeOrigin + mark.startTime : Infinity)));
  if (moments.playTappable === Infinity) {
    console.error('the game did not mark when its menu showed');
    failed = true;
  }

  // The level's music is asked for before its part has come; it starts once that part comes.
  const musicBy = Date.now() + 60000;
  while (!(await ask(page, 'state')).music && Date.now() < musicBy) await pause(250);
  if (!(await ask(page, 'state')).music) {
    console.error("level 1's music did not start once its part had come");
    failed = true;
  }

  for (const [screen, key] of [['the menu', 'menuMusic'], ['the map', 'mapMusic']]) {
    if (!(moments[key] > 0)) {
      console.error(`${screen}'s music did not sound within ${musicWithin / 1000} s of ${screen} showing`);
      failed = true;
    } else {
      console.log(`${screen}'s music sounded ${(moments[`${key}After`] / 1000).toFixed(1)} s after it showed, ` +
        `${(sentBefore(moments[key]) / megabyte).toFixed(2)} MB into the visit`);
    }
  }

  const twice = asked.filter((name, at) => asked.indexOf(name) !== at);
  if (twice.length) {
    console.error(`fetched twice on the first visit: ${twice.join(' ')}`);
    failed = true;
  }
  const rows = [['the first picture', sentBefore(moments.firstPicture), limits.firstPicture],
    ["the menu's Play can be tapped", sentBefore(moments.playTappable), limits.playTappable],
    ['level 1 takes its first tap', sentBefore(moments.levelOneTaps), limits.levelOneTaps],
    ['the whole folder', wholeFolder(), limits.wholeFolder]];
  console.log('bytes on the wire before       MB   at 10 Mbit/s   at 1.6 Mbit/s   at most');
  for (const [moment, bytes, most] of rows) {
    const seconds = (rate) => `${(bytes * 8 / rate).toFixed(1)} s`.padStart(8);
    console.log(`${moment.padEnd(30)} ${(bytes / megabyte).toFixed(2).padStart(5)}  ${seconds(10e6)}       ` +
      `${seconds(1.6e6)}       ${most} MB`);
    if (bytes > most * megabyte) {
      console.error(`${moment}: ${(bytes / megabyte).toFixed(2)} MB, more than ${most} MB`);
      failed = true;
    }
  }

  // A second visit takes it all from what the first kept: the service worker answers, not the server.
  await pause(2000);
  asked.length = 0;
  await page.reload();
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, null, { timeout: 60000 });
  await pause(3000);
  const again = asked.filter((name) => name !== '/sw.js');
  if (again.length) {
    console.error(`a second visit fetched again: ${again.join(' ')}`);
    failed = true;
  }
} finally {
  await context.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
process.exitCode = failed ? 1 : 0;
