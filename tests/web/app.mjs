// The site as an app a player keeps: it installs its worker (and is installable), a later visit
// with the network off plays from the worker's cache, and a new build served at the same address
// replaces the whole cache and keeps the saves. One player's browser from test to test, on a
// port of its own, as the same address is the same app and the same saves.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { openGame, phone, root, serveSite, site } from './browser.mjs';
import { makeGame } from './game.mjs';

const versionOf = (dir) => /^const VERSION = '([^']+)';/m.exec(readFileSync(path.join(dir, 'sw.js'), 'utf8'))[1];
const keptFiles = (dir) => Object.keys(JSON.parse(/^const FILES = (\{[^;]*\});/m.exec(readFileSync(path.join(dir, 'sw.js'), 'utf8'))[1]));

// The caches of the page's origin, and the files in each.
const caches = (page) => page.evaluate(async () => {
  const out = {};
  for (const name of await window.caches.keys())
    out[name] = (await (await window.caches.open(name)).keys()).map((r) => new URL(r.url).pathname.slice(1)).sort();
  return out;
});
async function waitForCaches(page, expected) {
  for (let i = 0; i < 200; ++i) {
    if (JSON.stringify(Object.keys(await caches(page))) === JSON.stringify(expected)) return;
    await page.waitForTimeout(100);
  }
  assert.deepEqual(Object.keys(await caches(page)), expected, 'the worker\'s caches');
}

const hidePage = (page) => page.evaluate(() => {
  Object.defineProperty(document, 'hidden', { value: true, configurable: true });
  Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
  document.dispatchEvent(new Event('visibilitychange'));
});
async function saveNow(page) {
  const before = await page.evaluate(() => Module.voltlaneSyncs || 0);
  await hidePage(page);
  await page.waitForFunction((n) => (Module.voltlaneSyncs || 0) > n && !Module.voltlaneSyncing, before, { timeout: 20000 });
}
// The saved game as IndexedDB has it: the data folder's files read back from the store.
const savedFiles = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const open = indexedDB.open('/data');
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const store = open.result.transaction('FILE_DATA').objectStore('FILE_DATA');
    const files = {};
    store.openCursor().onsuccess = (event) => {
      const cursor = event.target.result;
      if (!cursor) { resolve(files); return; }
      const bytes = cursor.value.contents;
      if (bytes) {  // a file, not a folder: its length and an FNV-1a hash of its bytes
        let hash = 0x811c9dc5;
        for (const b of bytes) hash = Math.imul(hash ^ b, 0x01000193) >>> 0;
        files[cursor.key] = `${bytes.length}:${hash.toString(16)}`;
      }
      cursor.continue();
    };
  };
}));

export function appTests(test, shared) {
  const app = {};

  test('the site installs its worker, which keeps every file of the build, and is installable', async () => {
    app.server = await serveSite();
    app.context = await shared.browser.newContext(phone);
    const page = await openGame(app.context, app.server.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await waitForCaches(page, [`voltlane-${versionOf(site)}`]);
    assert.deepEqual((await caches(page))[`voltlane-${versionOf(site)}`], keptFiles(site).sort());
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const cdp = await app.context.newCDPSession(page);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    // The test's browser context is a private window, where nothing installs; that is the only
    // reason Chromium may give.
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), [],
                     'Chromium would offer to install the site');
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('the server sends each file compressed with its own type, and names VL_PORT when its port is taken', async () => {
    const wasm = await fetch(`${app.server.url}voltlane.wasm`, { headers: { 'Accept-Encoding': 'br, gzip' } });
    assert.equal(wasm.headers.get('content-encoding'), 'br');
    assert.equal(wasm.headers.get('content-type'), 'application/wasm');
    assert.equal(wasm.headers.get('vary'), 'Accept-Encoding');
    assert.deepEqual(new Uint8Array(await wasm.arrayBuffer()), new Uint8Array(readFileSync(path.join(site, 'voltlane.wasm'))));
    const worker = await fetch(`${app.server.url}sw.js`, { headers: { 'Accept-Encoding': 'gzip' } });
    assert.equal(worker.headers.get('content-encoding'), 'gzip');
    assert.match(worker.headers.get('content-type'), /^text\/javascript/);
    assert.equal(worker.headers.get('service-worker-allowed'), '/');
    assert.equal(worker.headers.get('cache-control'), 'no-cache');
    const plain = await fetch(`${app.server.url}manifest.webmanifest`, { headers: { 'Accept-Encoding': 'identity' } });
    assert.equal(plain.headers.get('content-encoding'), null);
    assert.equal(plain.headers.get('content-type'), 'application/manifest+json');
    const taken = spawnSync('python3', [path.join(root, 'scripts/serve-site'), '--port', String(app.server.port), site],
                            { encoding: 'utf8', timeout: 20000 });
    assert.equal(taken.status, 1);
    assert.match(taken.stderr, /port \d+ is already taken.*VL_PORT=/s);
    assert.doesNotMatch(taken.stderr, /Traceback/);
  });

  test('a second visit with the network off plays: PLAY, a purchase, a dock', async () => {
    await app.server.close();
    await app.context.setOffline(true);
    const page = await openGame(app.context, app.server.url);
    const game = makeGame(page);
    const tutIndex = () => game.get('@Kiv_TutorialController', 'Kiv_TutorialController', 'tutIndex');
    const money = () => game.get('@GameController', 'GameController', 'currentMoney');
    await game.animationFrames(5);
    await game.tap('HUD/StartScreen/PlayButton');
    const before = await money();
    await game.tap('HUD/Shop/BatteryButton');
    await game.step('frames 12');
    assert.equal(await tutIndex(), 1, 'the battery is bought');
    assert.ok((await money()) < before, 'the purchase costs money');
    await game.drag('Board/Cell_0/Battery(Clone)', 'Strip_1/Slot_0');
    await game.step('frames 12');
    assert.equal(await tutIndex(), 2, 'the battery is docked in the lane');
    await saveNow(page);
    app.saved = await savedFiles(page);
    app.progress = await game.progress();
    assert.ok(Object.keys(app.saved).length > 0, 'the offline play is saved in IndexedDB');
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('an updated build served at the same address replaces the whole cache and keeps the save', async () => {
    // The next build: the same site with a changed page, finished as the build finishes it.
    const next = mkdtempSync(path.join(tmpdir(), 'voltlane-next-build-'));
    try {
      cpSync(site, next, { recursive: true });
      const index = path.join(next, 'index.html');
      writeFileSync(index, readFileSync(index, 'utf8').replace('<title>', '<meta name="voltlane-build" content="next">\n<title>'));
      const packed = spawnSync('python3', [path.join(root, 'scripts/web-site'), next, path.join(root, 'web/sw.js')], { encoding: 'utf8' });
      assert.equal(packed.status, 0, packed.stderr);
      assert.notEqual(versionOf(next), versionOf(site));
      await app.context.setOffline(false);
      app.server = await serveSite({ dir: next, port: app.server.port });
      // This visit is still the kept build; the new one installs beside it and takes over whole.
      const page = await openGame(app.context, app.server.url);
      assert.equal(await page.evaluate(() => document.querySelector('meta[name=voltlane-build]')), null);
      await waitForCaches(page, [`voltlane-${versionOf(next)}`]);
      assert.deepEqual((await caches(page))[`voltlane-${versionOf(next)}`], keptFiles(next).sort());
      // The game of this visit saves on as it plays; the update itself takes no file away (and
      // the new build below plays on with the same game).
      const saved = await savedFiles(page);
      for (const file of Object.keys(app.saved)) assert.ok(file in saved, `${file} is still saved after the update`);
      await page.close();
      // The next visit, offline again, is the new build, with the player's game.
      await app.server.close();
      await app.context.setOffline(true);
      const updated = await openGame(app.context, app.server.url);
      assert.equal(await updated.evaluate(() => document.querySelector('meta[name=voltlane-build]')?.content), 'next');
      const game = makeGame(updated);
      await game.step('frames 30');
      // The level, as the save has it. The tutorial starts from its first lesson with an empty
      // board on every entry, with or without an update, so its parts are not brought back here;
      // the saved files were checked above.
      const { level } = await game.progress();
      assert.equal(level, app.progress.level);
      assert.deepEqual(updated.problems, []);
      await updated.close();
    } finally {
      await app.context.close();
      rmSync(next, { recursive: true, force: true });
    }
  });
}
