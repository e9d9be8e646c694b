// The progress in the browser's storage, where a parent's phone may have no room for it: storage already full
// before the first visit, an old record of 5 MB of junk, the site's share of the disk used up, bad records one
// after another, and a record nested far deeper than it can be. In each case either the progress survives a
// reload or the menu has told the parent before the first save was lost.
// usage: node store.mjs SITE

import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { ask, begun, fail, launch, pause, serve, softwareGL, tapStage } from './browser.mjs';

const site = process.argv[2];
const record = 'mirel-pinewood/20176';
const cannotSave = 'Progress cannot be saved here';

const server = await serve(site, { notFound: '<!doctype html>' });
const address = server.url;

// A phone that has never opened the game, on a profile of its own; `before` runs in a page of the site's
// origin before the game's page is first opened.
async function firstVisit(name, before, test) {
  const profile = mkdtempSync(join(tmpdir(), 'pinewood-store-'));
  const context = await launch(profile, softwareGL, 1);
  const errors = [];
  try {
    const page = context.pages()[0] || await context.newPage();
    page.on('pageerror', (error) => errors.push(String(error)));
    page.on('crash', () => errors.push('the page crashed'));
    // How often the page asks to keep its storage.
    await context.addInitScript(() => {
      window.persistAsked = 0;
      if (!navigator.storage || !navigator.storage.persist) return;
      const persist = navigator.storage.persist.bind(navigator.storage);
      navigator.storage.persist = () => { window.persistAsked += 1; return persist(); };
    });
    await page.goto(`${address}not-the-game`);
    await before(page, context);
    await page.goto(address);
    await test(new Child(page));
    if (errors.length) fail(`the page failed: ${errors.join('; ').slice(0, 400)}`);
    console.log(name);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

class Child {
  constructor(page) { this.page = page; }

  ask(request) { return ask(this.page, request); }

  async started() {
    await this.page.waitForFunction(begun, null, { timeout: 60000 });
  }

  // Taps the button once a tap reaches it.
  async press(name) {
    const end = Date.now() + 60000;
    for (let at = null; !at; await pause(200)) {
      if (Date.now() > end) fail(`${name} never showed: ${JSON.stringify(await this.ask('state'))}`);
      at = await this.ask(`target ${name}`);
      if (at) await tapStage(this.page, at);
    }
    await pause(400);
  }

  async reload() {
    await this.page.reload();
    await this.started();
  }

  // The menu, from a page that has just opened.
  async toMenu() {
    await this.started();
    await this.press('start2');
    const state = await this.ask('state');
    if (state.shell !== 'menu') fail(`no menu: ${JSON.stringify(state)}`);
    return state;
  }

  // On a first run Play leads to the bonus, whose collection is saved. Its button answers once it has come in.
  async collectTheBonus() {
    await this.press('BtnPlay');
    const end = Date.now() + 60000;
    while ((await this.ask('state')).shell !== 'selection') {
      if (Date.now() > end) fail(`the bonus was never collected: ${JSON.stringify(await this.ask('state'))}`);
      // Tapped here, not pressed: once a tap has collected it, the button goes before the map comes.
      const at = await this.ask('target BtnCollect');
      if (at) await tapStage(this.page, at);
      await pause(200);
    }
  }

  stored() {
    return this.page.evaluate((key) => {
      try {
        return JSON.parse(localStorage.getItem(key));
      } catch {
        return null;
      }
    }, record);
  }

  setAside() {
    return this.page.evaluate((key) => Object.keys(localStorage).filter((k) => k.startsWith(`${key}.`))
      .map((k) => localStorage.getItem(k).length), record);
  }
}

// Fills the site's local storage with another's data until it takes no more.
async function fillLocalStorage(page) {
  await page.evaluate(() => {
    let chunk = 'x'.repeat(1 << 20);
    for (let number = 0; chunk.length > 0; ++number) {
      try {
        localStorage.setItem(`someone-else/${number}`, chunk);
      } catch {
        chunk = chunk.slice(0, chunk.length >> 1);
      }
    }
  });
}

try {
  await firstVisit('storage full before the first visit: the menu says so, and the next save keeps the progress',
    fillLocalStorage, async (child) => {
      const menu = await child.toMenu();
      if (!menu.notice.includes(cannotSave)) fail(`the menu says nothing of the failed save: "${menu.notice}"`);
      await child.page.screenshot({ path: join(site, 'store-full.png') });
      // The parent makes room; the game tries again at its next save.
      await child.page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('someone-else/'))
        .forEach((k) => localStorage.removeItem(k)));
      await child.collectTheBonus();
      const after = await child.ask('state');
      if (after.notice !== '') fail(`the notice stays after a save that worked: ${JSON.stringify(after)} ${JSON.stringify(await child.stored())}`);
      await child.reload();
      const kept = await child.stored();
      if (kept?.coins !== 200 || kept.popupScreen !== false) fail(`the bonus was lost: ${JSON.stringify(kept)}`);
      if (await child.page.evaluate(() => window.persistAsked) !== 1) fail('the page did not ask to keep its storage');
    });

  await firstVisit('an old record of 5 MB of junk: set aside cut short, and the progress survives a reload',
    async (page) => page.evaluate((key) => {
      let junk = '#'.repeat(5 << 20);
      while (junk.length > 0) {
        try {
          localStorage.setItem(key, junk);
          return;
        } catch {
          junk = junk.slice(0, junk.length - (256 << 10));
        }
      }
    }, record), async (child) => {
      const menu = await child.toMenu();
      if (menu.notice !== '') fail(`the menu says "${menu.notice}"`);
      const aside = await child.setAside();
      if (aside.length !== 1 || aside[0] > 65536) fail(`set aside: ${JSON.stringify(aside)}`);
      await child.collectTheBonus();
      await child.reload();
      if ((await child.stored())?.coins !== 200) fail('the bonus was lost');
    });

  await firstVisit('the site\'s share of the disk used up: other storage fails, and the progress survives',
    async (page, context) => {
      const cdp = await context.newCDPSession(page);
      await cdp.send('Storage.overrideQuotaForOrigin', { origin: address.slice(0, -1), quotaSize: 1 });
      const refused = await page.evaluate(() => new Promise((resolve) => {
        const opening = indexedDB.open('someone-else');
        opening.onupgradeneeded = () => opening.result.createObjectStore('things');
        opening.onerror = () => resolve(true);
        opening.onsuccess = () => {
          const writing = opening.result.transaction('things', 'readwrite');
          writing.objectStore('things').put('x'.repeat(1 << 16), 1);
          writing.oncomplete = () => resolve(false);
          writing.onabort = () => resolve(true);
        };
      }));
      if (!refused) fail('the quota of the test takes no effect');
    }, async (child) => {
      const menu = await child.toMenu();
      if (menu.notice !== '') fail(`the menu says "${menu.notice}"`);
      await child.collectTheBonus();
      await child.reload();
      if ((await child.stored())?.coins !== 200) fail('the bonus was lost');
    });

  await firstVisit('bad records one after another: only the newest three are kept, and a deep one is harmless',
    async () => {}, async (child) => {
      await child.started();
      for (let visit = 0; visit < 5; ++visit) {
        await child.page.evaluate((key) => localStorage.setItem(key, '{"coins": 7'), record);
        await child.reload();
      }
      const aside = await child.setAside();
      if (aside.length !== 3) fail(`${aside.length} records set aside`);

      // Far deeper than any reading by recursion goes; the other keys are the player's still.
      const depth = 100000;
      await child.page.evaluate(([key, deep]) => localStorage.setItem(key,
        `{"levelArray": ${'['.repeat(deep)}${']'.repeat(deep)}, "coins": 730, "popupScreen": false}`),
      [record, depth]);
      await child.reload();
      await child.toMenu();
      const kept = await child.stored();
      if (kept?.coins !== 730 || JSON.stringify(kept.levelArray) !== JSON.stringify(Array(9).fill(0)))
        fail(`after a deep record: ${JSON.stringify(kept)?.slice(0, 200)}`);
    });
} finally {
  server.close();
}
