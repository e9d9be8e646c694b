// What the browser version's small tests and its figures share: a plain static server for the site, the
// system's Chromium holding a phone sideways, and a child who taps from the preloader into level 1.

import { execFileSync } from 'node:child_process';
import { createReadStream, mkdtempSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { chromium } from 'playwright-core';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
export const stage = { width: 800, height: 480 };
export const screen = { width: 780, height: 360 };
export const fail = (message) => { throw new Error(message); };
export const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/// Serves the site, opens its page in Chromium with the given switches, and hands the page to `use`.
export async function withPage(site, args, use) {
  const server = createServer((request, response) => {
    const path = normalize(join(site, decodeURIComponent(new URL(request.url, 'http://x').pathname)));
    const file = path.endsWith('/') ? join(path, 'index.html') : path;
    try {
      response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream',
        'Content-Length': statSync(file).size });
      createReadStream(file).pipe(response);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const profile = mkdtempSync(join(tmpdir(), 'pinewood-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim(),
    headless: true,
    args: ['--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', ...args],
    viewport: screen, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  try {
    const page = context.pages()[0] || await context.newPage();
    page.on('pageerror', (error) => console.error(`page: ${error}`));
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun &&
      JSON.parse(Module.ccall('pinewoodHook', 'string', ['string'], ['state'])) !== null, null,
    { timeout: 60000 });
    return await use(page, profile);
  } finally {
    await context.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

export const ask = (page, request) =>
  page.evaluate((r) => JSON.parse(Module.ccall('pinewoodHook', 'string', ['string'], [r])), request);

/// Taps the named target where the page shows it, if it is there.
export async function press(page, name) {
  const at = await ask(page, `target ${name}`);
  if (!at) return false;
  await page.touchscreen.tap((at[0] + 0.5) * screen.width / stage.width,
    (at[1] + 0.5) * screen.height / stage.height);
  await pause(400);
  return true;
}

/// Drags a finger across the stage, as over the map.
export async function swipe(page, from, to) {
  const cdp = await page.context().newCDPSession(page);
  const point = ([x, y]) => ({ x: x * screen.width / stage.width, y: y * screen.height / stage.height });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point(from)] });
  for (let step = 1; step <= 12; ++step) {
    const at = [from[0] + (to[0] - from[0]) * step / 12, from[1] + (to[1] - from[1]) * step / 12];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [point(at)] });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await pause(800);
}

/// Taps on until `arrived(state)`, calling `onTheWay(where)` once at each place it passes: the menu, and each
/// module.
export async function tapOn(page, arrived, onTheWay = async () => {}) {
  const end = Date.now() + 5 * 60000;
  const seen = new Set();
  for (let state = await ask(page, 'state'); !arrived(state); state = await ask(page, 'state')) {
    if (Date.now() > end) fail(`stuck: ${JSON.stringify(state)}`);
    const where = state.shell === 'menu' && !state.module ? 'menu' : state.module;
    if (where && !seen.has(where)) {
      seen.add(where);
      await onTheWay(where);
    }
    if (!state.module) {
      for (const button of ['start2', 'btnNo', 'BtnNo', 'BtnPlay']) if (await press(page, button)) break;
      if (state.shell === 'menu') await press(page, 'hitAll');
    } else if (state.module === 'bonusPopup') {
      await press(page, 'BtnCollect');
    } else if (!state.activity) {
      if (!await press(page, 'btnExploreOK') && !await press(page, 'step1Icon')) await swipe(page, [400, 450], [508, 450]);
    } else if (state.module === 'play') {
      await press(page, 'btnStart');
    }
    await pause(300);
  }
  return [...seen];
}
