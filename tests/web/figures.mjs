// Measures the browser version in Chromium on a phone held sideways, with WebGL drawn by SwiftShader: the CPU
// that the whole browser takes, the WebGL draws a second and a picture, and the pictures drawn a second, on the
// menu at rest, in level 1 and with the page hidden.
// usage: node figures.mjs SITE

import { readdirSync, readFileSync } from 'node:fs';
import { ask, pause, tapOn, withPage } from './browser.mjs';

const site = process.argv[2];
const seconds = 5;
/// Longer where so little is taken that the system's clock would hardly count it.
const hiddenSeconds = 15;
const ticks = 100;  // of the system's clock a second

/// The CPU seconds of the browser that keeps its profile in `profile`, and of all that it started.
function browserSeconds(profile) {
  const processes = readdirSync('/proc').filter((name) => /^\d+$/.test(name)).map((pid) => {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      return { pid, parent: fields[1], seconds: (Number(fields[11]) + Number(fields[12])) / ticks,
        command: readFileSync(`/proc/${pid}/cmdline`, 'utf8') };
    } catch {
      return null;
    }
  }).filter(Boolean);
  const ours = new Set(processes.filter((p) => p.command.includes(profile) && !p.command.includes('node'))
    .map((p) => p.pid));
  for (let grown = true; grown;) {
    grown = false;
    for (const p of processes) {
      if (ours.has(p.parent) && !ours.has(p.pid)) grown = ours.add(p.pid);
    }
  }
  return processes.filter((p) => ours.has(p.pid)).reduce((sum, p) => sum + p.seconds, 0);
}

function report(figure, value, target, unit) {
  const mark = target === undefined ? '' : target.toFixed(2);
  const missed = target !== undefined && value > target ? 'missed' : '';
  console.log(`${figure.padEnd(56)} ${value.toFixed(3).padStart(8)} ${mark.padStart(8)}  ${unit.padEnd(4)} ${missed}`);
}

await withPage(site, ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'], async (page, profile) => {
  const sample = async (name, cpuTarget, drawTarget, length = seconds) => {
    await pause(2000);
    const counts = () => page.evaluate(() => [window.pinewoodDraws || 0, window.pinewoodPictures || 0]);
    const [cpu, [drawn, pictured], start] = [browserSeconds(profile), await counts(), Date.now()];
    await pause(length * 1000);
    const elapsed = (Date.now() - start) / 1000;
    const [draws, pictures] = await counts();
    report(`browser CPU, ${name}`, 100 * (browserSeconds(profile) - cpu) / elapsed, cpuTarget, '%');
    report(`WebGL draw calls a second, ${name}`, (draws - drawn) / elapsed, drawTarget, '');
    report(`pictures drawn a second, ${name}`, (pictures - pictured) / elapsed, undefined, '');
    report(`WebGL draw calls a picture drawn, ${name}`, (draws - drawn) / Math.max(1, pictures - pictured),
      undefined, '');
  };
  // A picture is drawn in an animation frame in which WebGL was asked to draw.
  await page.evaluate(() => {
    for (const context of [WebGLRenderingContext, window.WebGL2RenderingContext].filter(Boolean)) {
      for (const name of ['drawArrays', 'drawElements']) {
        const draw = context.prototype[name];
        context.prototype[name] = function counted(...args) {
          window.pinewoodDraws = (window.pinewoodDraws || 0) + 1;
          return draw.apply(this, args);
        };
      }
    }
    let before = 0;
    const frame = () => {
      const draws = window.pinewoodDraws || 0;
      if (draws !== before) window.pinewoodPictures = (window.pinewoodPictures || 0) + 1;
      before = draws;
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  });
  await tapOn(page, (state) => state.shell === 'menu' && !state.module);
  await sample('main menu at rest', 15, 300);
  await tapOn(page, (state) => state.module === 'game');
  await sample('level 1', undefined, undefined);
  if (!(await ask(page, 'state')).step) console.log('(level 1 had ended before it was measured)');
  // A browser without a screen shows every page, so the page is told that it is hidden, as a browser tells it
  // when another tab or app comes in front; a browser that hides it in fact also stops asking it for pictures.
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const frame = (await ask(page, 'state')).frame;
  await sample('page hidden', 1, 0, hiddenSeconds);
  const after = (await ask(page, 'state')).frame;
  if (after !== frame) console.log(`(hidden, the game went on from frame ${frame} to ${after})`);
});
