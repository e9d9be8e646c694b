// Plays the browser version in Chromium without WebGL, where the game draws on the page's plain 2D canvas: the
// picture must fill the whole canvas, as the WebGL one does, and taps must land on what shows, all the way
// from the preloader through the menu and the map into level 1.
// usage: node fallback.mjs SITE

import { join } from 'node:path';
import { fail, pause, tapOn, withPage } from './browser.mjs';

const site = process.argv[2];

await withPage(site, ['--disable-webgl', '--disable-3d-apis'], async (page) => {
  if (await page.evaluate(() => document.createElement('canvas').getContext('webgl')) !== null)
    fail('the browser still has WebGL');
  // The share of the canvas's pixels, in its right and bottom halves, that nothing was drawn on.
  const bare = () => page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const { width, height } = canvas;
    const pixels = canvas.getContext('2d').getImageData(0, 0, width, height).data;
    let clear = 0;
    let counted = 0;
    for (let y = 0; y < height; y += 4) {
      for (let x = 0; x < width; x += 4) {
        if (x < width / 2 && y < height / 2) continue;
        counted += 1;
        if (pixels[(y * width + x) * 4 + 3] === 0) clear += 1;
      }
    }
    return clear / counted;
  });
  let passed = [];
  try {
    passed = await tapOn(page, (state) => state.module === 'game', async (where) => {
      await pause(500);
      const share = await bare();
      if (share > 0) fail(`without WebGL, ${(share * 100).toFixed(0)} % of the canvas is bare on the ${where}`);
    });
  } finally {
    await page.screenshot({ path: join(site, 'without-webgl.png') });
  }
  console.log(`without WebGL the picture fills the page, and taps led through ${passed.join(', ')} into level 1`);
});
