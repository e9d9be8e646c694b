// What the browser version's tests and its figures share: one small static server for the site, the system's
// Chromium holding a phone sideways, the test build's hook, a finger on the stage, and a child who taps from
// the preloader into level 1.

import { execFileSync } from 'node:child_process';
import { createReadStream, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { chromium } from 'playwright-core';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml',
  '.png': 'image/png' };
export const stage = { width: 800, height: 480 };
export const screen = { width: 780, height: 360 };
export const fail = (message) => { throw new Error(message); };
export const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
/// Chromium's switches for WebGL drawn by SwiftShader, as on a phone whose GPU the browser does not use.
export const softwareGL = ['--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
export const found = (command) => execFileSync('sh', ['-c', `command -v ${command}`], { encoding: 'utf8' }).trim();

/// A static server for the site. Whatever it does besides is asked for in `options`:
/// - `encodedOnTheWay`: the name that a file's path ends with which is sent as gzip-encoded on the way, so that
///   the browser unpacks it, as some servers do with a compressed file;
/// - `bitsPerSecond`: all that is fetched shares one line of this speed, sent a chunk at a time, and
///   `server.sentBefore(time)` tells the bytes that had been sent by then;
/// - `lastModified`: each file is sent with its time;
/// - `notFound`: the page that a missing file is answered with, else an empty answer;
/// - `hidden`: names of the browser's that the page is to find missing, as in a browser that lacks them.
/// While `server.reachable` is false it answers nothing, as a site does to a phone without a network.
/// `server.sent` counts the bytes of the files that it has answered with, and `server.asked` keeps the paths.
export async function serve(site, options = {}) {
  const { encodedOnTheWay, bitsPerSecond, lastModified = false, notFound, hidden = [] } = options;
  const chunk = 16384;
  let lineFreeAt = 0;
  let sentInAll = 0;
  const sentAt = [[0, 0]];
  // Each chunk waits for its turn on the line, and the times at which the bytes so far had been sent are kept.
  const throttled = async (response, bytes) => {
    for (let at = 0; at < bytes.length; at += chunk) {
      const piece = bytes.subarray(at, at + chunk);
      const now = Date.now();
      lineFreeAt = Math.max(now, lineFreeAt) + piece.length * 8 / bitsPerSecond * 1000;
      await pause(lineFreeAt - now);
      if (response.destroyed) return;
      response.write(piece);
      sentInAll += piece.length;
      sentAt.push([Date.now(), sentInAll]);
    }
    response.end();
  };
  const server = createServer((request, response) => {
    if (!server.reachable) return request.socket.destroy();
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const path = normalize(join(site, name));
    const file = path.endsWith('/') ? join(path, 'index.html') : path;
    server.asked.push(name);
    try {
      const { mtime } = statSync(file);
      let { size } = statSync(file);
      let bytes = bitsPerSecond && readFileSync(file);
      if (hidden.length && file.endsWith('.html')) {
        const hiding = `<script>${hidden.map((name) => `delete window.${name};`).join(' ')}</script>`;
        bytes = Buffer.from(readFileSync(file, 'utf8').replace('<head>', `<head>\n${hiding}`));
        size = bytes.length;
      }
      server.sent += size;
      response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream',
        'Content-Length': size, ...(lastModified && { 'Last-Modified': mtime.toUTCString() }),
        ...(encodedOnTheWay && file.endsWith(encodedOnTheWay) && { 'Content-Encoding': 'gzip' }) });
      if (bytes && bitsPerSecond) throttled(response, bytes);
      else if (bytes) response.end(bytes);
      else createReadStream(file).pipe(response);
    } catch {
      if (notFound === undefined) response.writeHead(404).end();
      else response.writeHead(404, { 'Content-Type': 'text/html' }).end(notFound);
    }
  });
  server.reachable = true;
  server.sent = 0;  // bytes
  server.asked = [];
  server.sentBefore = (time) => {
    let bytes = 0;
    for (const [when, total] of sentAt) if (when <= time) bytes = total;
    return bytes;
  };
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  server.url = `http://127.0.0.1:${server.address().port}/`;
  return server;
}

/// The system's Chromium on a phone held sideways, keeping its profile in `profile`, with the given further
/// switches and pixels to a point of the page.
export function launch(profile, args, deviceScaleFactor) {
  return chromium.launchPersistentContext(profile, {
    executablePath: found('chromium'),
    headless: true,
    args: ['--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', ...args],
    viewport: screen, deviceScaleFactor, isMobile: true, hasTouch: true,
  });
}

/// Whether the game has begun, evaluated in the page: its hook then tells a state.
export const begun = () => typeof Module !== 'undefined' && Module.calledRun &&
  JSON.parse(Module.ccall('pinewoodHook', 'string', ['string'], ['state'])) !== null;

/// Asks the test build's hook in a page, or in anything that can `evaluate` a function with an argument there.
export const ask = (page, request) =>
  page.evaluate((r) => JSON.parse(Module.ccall('pinewoodHook', 'string', ['string'], [r])), request);

/// Serves the site, opens its page in Chromium with the given switches, and hands the page to `use`.
export async function withPage(site, args, use) {
  const server = await serve(site);
  const profile = mkdtempSync(join(tmpdir(), 'pinewood-chromium-'));
  const context = await launch(profile, args, 2);
  try {
    const page = context.pages()[0] || await context.newPage();
    page.on('pageerror', (error) => console.error(`page: ${error}`));
    await page.goto(server.url);
    await page.waitForFunction(begun, null, { timeout: 60000 });
    return await use(page, profile);
  } finally {
    await context.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

/// Taps a point of the stage, where the page shows it.
export async function tapStage(page, [x, y]) {
  const [width, height] = await page.evaluate(() => [innerWidth, innerHeight]);
  await page.touchscreen.tap((x + 0.5) * width / stage.width, (y + 0.5) * height / stage.height);
}

/// Taps the named target where the page shows it, if it is there.
export async function press(page, name) {
  const at = await ask(page, `target ${name}`);
  if (!at) return false;
  await tapStage(page, at);
  await pause(400);
  return true;
}

/// Drags a finger in `steps` even moves between two points of the page.
export async function drag(page, from, to, steps) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [from] });
  for (let step = 1; step <= steps; ++step) {
    const at = { x: from.x + (to.x - from.x) * step / steps, y: from.y + (to.y - from.y) * step / steps };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [at] });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

/// Drags a finger across the stage, as over the map.
export async function swipe(page, from, to) {
  const [width, height] = await page.evaluate(() => [innerWidth, innerHeight]);
  const point = ([x, y]) => ({ x: x * width / stage.width, y: y * height / stage.height });
  await drag(page, point(from), point(to), 12);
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
