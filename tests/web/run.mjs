// The browser build in Debian's headless Chromium, in a phone's shape (390 x 844 CSS pixels at
// ratio 3, touch): it loads cleanly, shows the tutorial, is played by touch through the tutorial
// into level 2, keeps the progress in IndexedDB across a reload and a hidden page, keeps what was
// done a moment before across a reload or a closed tab with neither a hidden page nor a quit save,
// and survives a damaged save, and takes a second finger as the secondary button; one seed of the auto-player
// plays the same game as on the desktop; and the site is an app that installs, plays offline and
// takes a new build whole (app.mjs). Run by ./test; exits non-zero on the first failure, and on
// a run that hangs.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { killProfileBrowser, launch, launchProfile, openGame, phone, serveSite } from './browser.mjs';
import { desktopAutoplay, pageAutoplay } from './autoplay.mjs';
import { makeGame } from './game.mjs';
import { appTests } from './app.mjs';

const SAVE = '/data/Kiv_PartData.json';

// Distinct colours in the canvas (coarsely binned), read back in the page.
const canvasColours = (page) => page.evaluate(() => {
  const source = document.getElementById('canvas');
  const copy = document.createElement('canvas');
  copy.width = 195; copy.height = 422;
  const g = copy.getContext('2d');
  g.drawImage(source, 0, 0, copy.width, copy.height);
  const data = g.getImageData(0, 0, copy.width, copy.height).data;
  const seen = new Set();
  for (let i = 0; i < data.length; i += 4) seen.add(((data[i] >> 4) << 8) | ((data[i + 1] >> 4) << 4) | (data[i + 2] >> 4));
  return seen.size;
});

// The page as a phone hides it: the document reports hidden and says so.
const hidePage = (page) => page.evaluate(() => {
  Object.defineProperty(document, 'hidden', { value: true, configurable: true });
  Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
  document.dispatchEvent(new Event('visibilitychange'));
});

const syncsDone = (page) => page.evaluate(() => Module.voltlaneSyncs || 0);
async function waitForSync(page, after) {
  await page.waitForFunction((n) => (Module.voltlaneSyncs || 0) > n && !Module.voltlaneSyncing, after, { timeout: 20000 });
}
// Every write so far is in IndexedDB (none waits, no copy runs), and the page has taken a save
// point during play since `savesBefore`.
async function waitForPlaySave(page, savesBefore) {
  await page.waitForFunction((n) => (Module.voltlanePlaySaves || 0) > n && !Module.voltlaneDirty && !Module.voltlaneSyncing,
                             savesBefore, { timeout: 20000 });
}
const playSaves = (page) => page.evaluate(() => Module.voltlanePlaySaves || 0);

// The parts on the board (their paths) and the lanes' shown sockets with the part each holds.
async function layout(game) {
  const paths = async (root) => {
    const out = (await game.run([`dump ${root}`])).map((l) => JSON.parse(l));
    const last = out[out.length - 1];
    return last.error ? [] : last.objects.filter((o) => o.active).map((o) => o.path);
  };
  const board = (await paths('Board')).filter((p) => /^Board\/Cell_\d+\/[^/]+\(Clone\)$/.test(p));
  const sockets = {};
  for (const strip of ['Strip_1', 'Strip_2', 'Strip_3']) {
    for (const p of await paths(strip)) {
      const m = /^(Strip_\d\/Slot_\d+)(?:\/([^/]+\(Clone\)))?$/.exec(p);
      if (m) sockets[m[1]] = m[2] || sockets[m[1]] || null;
    }
  }
  return { board, sockets };
}
// A lane's first socket is open from the start; the others are bought.
const freeSocket = ({ sockets }) => Object.keys(sockets).find((s) => sockets[s] === null && s.endsWith('/Slot_0'));

// The layout once the lanes show: they hide for a few seconds while the battle moves on to its
// next area, and a slow machine plays many frames between two steps of a test.
async function layoutWithLanes(game) {
  for (let tries = 0; tries < 120; tries++) {
    const seen = await layout(game);
    if (Object.keys(seen.sockets).length > 0) return seen;
    await game.step('frames 10');
  }
  assert.fail('the lanes never showed');
}

// In level 2: PLAY, a battery bought and docked in a free socket, and that play saved in
// IndexedDB; gives the socket and the layout. A drag that the lanes' hiding cut short is made again.
async function dockABattery(game, page) {
  if (await game.get('HUD/StartScreen/PlayButton', 'GameObject', 'active')) await game.tap('HUD/StartScreen/PlayButton');
  const before = await layout(game);
  await game.tap('HUD/Shop/BatteryButton');
  await game.step('frames 12');
  for (let tries = 0; tries < 4; tries++) {
    const bought = await layoutWithLanes(game);
    const battery = bought.board.find((p) => p.endsWith('/Battery(Clone)') && !before.board.includes(p));
    assert.ok(battery, `no battery bought: ${JSON.stringify(bought.board)}`);
    const socket = freeSocket(bought);
    assert.ok(socket, `no free socket: ${JSON.stringify(bought.sockets)}`);
    const saves = await playSaves(page);
    await game.drag(battery, socket);
    await game.step('frames 12');
    const docked = await layoutWithLanes(game);
    if (docked.sockets[socket] === 'Battery(Clone)') {
      await waitForPlaySave(page, saves);
      return { socket, docked };
    }
  }
  assert.fail('the battery never docked');
}
// After the start screen's PLAY: the lanes show from then on.
async function layoutAfterPlay(game) {
  await game.step('frames 30');
  await game.tap('HUD/StartScreen/PlayButton');
  await game.step('frames 12');
  return layout(game);
}

const readSave = (page) => page.evaluate((p) => (FS.analyzePath(p).exists ? FS.readFile(p, { encoding: 'utf8' }) : null), SAVE);

// The tutorial as a player plays it by touch, into level 2.
async function playTutorial(game, page) {
  const tutIndex = () => game.get('@Kiv_TutorialController', 'Kiv_TutorialController', 'tutIndex');
  await game.tap('HUD/StartScreen/PlayButton');
  await game.tap('HUD/Shop/BatteryButton');
  await game.step('frames 12');
  assert.equal(await tutIndex(), 1);
  await game.drag('Board/Cell_0/Battery(Clone)', 'Strip_1/Slot_0');
  await game.step('frames 12');
  assert.equal(await tutIndex(), 2);
  await game.until(async () => (await tutIndex()) === 3, 12, 'the first fight');
  await game.tap('HUD/Shop/BatteryButton');
  await game.step('frames 12');
  assert.equal(await tutIndex(), 4);
  await game.drag('Board/Cell_0/Battery(Clone)', 'Strip_1/Slot_0');
  await game.step('frames 18');
  assert.equal(await tutIndex(), 5);
  await game.until(async () => (await game.get('HUD/LevelComplete/NextButton', 'GameObject', 'active')) === true,
                   240, 'the tutorial level complete');
  assert.notEqual(await game.pref('TutorialDone'), null);
  await game.tap('HUD/LevelComplete/NextButton');
  await game.until(async () => (await game.pref('currentLevel')) === 2 &&
                               (await game.get('@GameController', 'GameController', 'currentLevel')) === 2, 3, 'level 2');
  await game.step('frames 90');
  assert.deepEqual(page.problems, []);
}

const tests = [];
const test = (name, body) => tests.push({ name, body });
let shared;  // one browser context plays on from test to test, as one player would

test('the page loads without console errors and its first frames show the tutorial', async () => {
  const page = await openGame(shared.context, shared.url);
  shared.page = page;
  shared.game = makeGame(page);
  await shared.game.animationFrames(10);
  assert.deepEqual(page.problems, []);
  assert.equal(await shared.game.get('HUD/StartScreen/PlayButton', 'GameObject', 'active'), true);
  assert.ok(await shared.game.get('@Kiv_TutorialController', 'GameObject', 'active'));
  const colours = await canvasColours(page);
  assert.ok(colours >= 24, `the first frames show only ${colours} colours`);
  await page.screenshot({ path: `${shared.out}/tutorial.png`, scale: 'css' });
});

test('the tutorial played by touch ends with TutorialDone and goes on to level 2', async () => {
  await playTutorial(shared.game, shared.page);
});

test('hiding the page saves the board to IndexedDB', async () => {
  const { game, page } = shared;
  await game.step('key X');  // a free lamp on the board, so the save has something new in it
  await game.step('frames 5');
  const before = await syncsDone(page);
  await hidePage(page);
  await waitForSync(page, before);
  const saved = JSON.parse(await readSave(page));
  assert.ok(JSON.stringify(saved).includes('"money"') || Object.keys(saved).length > 0);
  shared.beforeReload = await game.progress();
  assert.ok(shared.beforeReload.parts.length >= 2, `parts before reload: ${shared.beforeReload.parts}`);
});

test('a reload keeps the level, the money and the parts', async () => {
  const page = await openGame(shared.context, shared.url);
  await shared.page.close();
  shared.page = page;
  shared.game = makeGame(page);
  await shared.game.step('frames 30');
  const after = await shared.game.progress();
  assert.deepEqual(after, shared.beforeReload);
  assert.deepEqual(page.problems, []);
});

// A reload, a closed tab or a killed browser sends the game nothing it could still save in (the
// quit's save at pagehide cannot reach IndexedDB before the page goes): what the player did a
// moment before must be there already.
test('a reload without hiding keeps the battery docked a moment before, with no quit save', async () => {
  const { game, page } = shared;
  const { socket, docked } = await dockABattery(game, page);
  // As a killed tab: the quit's save does not run either.
  await page.evaluate(() => { Module._vl_page_hide = () => {}; });
  assert.equal(await page.evaluate(() => document.hidden), false);
  await page.reload();
  await page.waitForFunction(() => window.voltlaneFirstFrameAt !== undefined, null, { timeout: 60000 });
  shared.game = makeGame(page);
  const after = await layoutAfterPlay(shared.game);
  assert.equal(after.sockets[socket], 'Battery(Clone)', `after the reload ${socket} holds ${after.sockets[socket]}`);
  assert.deepEqual(after.board, docked.board, 'the board after the reload');
  assert.deepEqual(page.problems, []);
});

test('a tab closed without hiding keeps a battery bought a moment before', async () => {
  const { game, page } = shared;
  const before = await layout(game);
  const saves = await playSaves(page);
  await game.tap('HUD/Shop/BatteryButton');
  await game.step('frames 12');
  const bought = await layout(game);
  assert.equal(bought.board.length, before.board.length + 1, 'no battery bought');
  await waitForPlaySave(page, saves);
  await page.evaluate(() => { Module._vl_page_hide = () => {}; });
  await page.close();
  const reopened = await openGame(shared.context, shared.url);
  shared.page = reopened;
  shared.game = makeGame(reopened);
  assert.deepEqual(await layoutAfterPlay(shared.game), bought);
  assert.deepEqual(reopened.problems, []);
});

test('a browser killed a moment after a dock keeps the battery in its socket', async () => {
  const dir = mkdtempSync(path.join(tmpdir(), 'voltlane-profile-'));
  try {
    let context = await launchProfile(dir);
    const page = await openGame(context, shared.url);
    const game = makeGame(page);
    await game.animationFrames(5);
    await playTutorial(game, page);
    const { socket, docked } = await dockABattery(game, page);
    await killProfileBrowser(context, dir);
    context = await launchProfile(dir);
    try {
      const again = await openGame(context, shared.url);
      const after = await layoutAfterPlay(makeGame(again));
      assert.equal(after.sockets[socket], 'Battery(Clone)', `after the kill ${socket} holds ${after.sockets[socket]}`);
      assert.deepEqual(after.board, docked.board, 'the board after the kill');
      assert.deepEqual(again.problems, []);
    } finally {
      await context.close();
    }
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test('a damaged save in IndexedDB neither crashes the game nor wipes the board', async () => {
  const damaged = '{"parts": [ {"partLevel": 3, "type": ';
  await shared.page.evaluate(([p, text]) => new Promise((resolve, reject) => {
    FS.writeFile(p, text);
    FS.syncfs(false, (e) => (e ? reject(e) : resolve()));
  }), [SAVE, damaged]);
  const level = await shared.game.pref('currentLevel');
  const page = await openGame(shared.context, shared.url);
  await shared.page.close();
  page.problems = [];
  const game = makeGame(page);
  await game.step('frames 60');
  await game.animationFrames(5);
  const problems = page.problems.filter((p) => p.startsWith('page error'));
  assert.deepEqual(problems, []);
  assert.equal(await game.pref('currentLevel'), level, 'the progress in the store is kept');
  assert.equal(await game.get('@GameController', 'GameController', 'currentLevel'), level);
  const kept = await page.evaluate((p) => (FS.analyzePath(p).exists ? FS.readFile(p, { encoding: 'utf8' }) : null),
                                  `${SAVE}.unreadable`);
  assert.equal(kept, damaged, 'the damaged save is kept aside, not thrown away');
  const now = await game.progress();
  assert.ok(now.parts.length >= 1, 'the board comes back from the previous save, not empty');
  await page.close();
});

test('a second finger is the secondary button, and the pointer stays with the first', async () => {
  const page = await openGame(shared.context, shared.url);
  const game = makeGame(page);
  await game.step('frames 30');
  const first = { x: 120, y: 300, id: 1 };
  const second = { x: 280, y: 520, id: 2 };
  const pointer = async () => {
    await game.animationFrames(2);
    return game.step('pointer');
  };
  const expectedX = await page.evaluate((x) => x * document.getElementById('canvas').width /
                                               document.getElementById('canvas').clientWidth, first.x);
  await game.touch('touchStart', [first]);
  let seen = await pointer();
  assert.equal(seen.primary, true);
  assert.equal(seen.secondary, false);
  await game.touch('touchStart', [first, second]);
  seen = await pointer();
  assert.equal(seen.primary, true);
  assert.equal(seen.secondary, true, 'the second finger reaches the game as the secondary button');
  assert.ok(Math.abs(seen.at.x - expectedX) < 2, `the pointer follows the first finger: ${JSON.stringify(seen.at)}`);
  await game.touch('touchEnd', [second]);  // the second finger lifts
  seen = await pointer();
  assert.equal(seen.primary, true);
  assert.equal(seen.secondary, false);
  await game.touch('touchEnd', []);
  seen = await pointer();
  assert.equal(seen.primary, false);
  assert.deepEqual(page.problems, []);
  await page.close();
});

// The record the balance lab reads, and the account of what the player did: the same seed gives
// the same game in the browser and on the desktop, whatever the standard library or the compiler.
test('one seed of the auto-player plays the same tutorial and first level as on the desktop', async () => {
  const run = { player: 'casual', seed: 5, levels: 1 };
  const desktop = await desktopAutoplay(run);
  assert.ok(desktop.record.includes('"result":"won"'), `the desktop run won no level:\n${desktop.record}`);
  const page = await pageAutoplay(shared.context, shared.url, run);
  assert.deepEqual(page.problems, []);
  assert.deepEqual(page.account, desktop.account);
  assert.equal(page.record, desktop.record);
});

appTests(test, { get browser() { return shared.browser; } });

const out = process.env.VL_WEB_TEST_OUT || '/tmp';
// A page that never answers must fail the run, not hold it up until the CI's own limit.
setTimeout(() => {
  console.log('FAIL the web tests did not finish within 20 minutes');
  process.exit(1);
}, 20 * 60 * 1000).unref();
const server = await serveSite();
const browser = await launch();
let passed = 0;
let failed = 0;
try {
  shared = { url: server.url, out, browser, context: await browser.newContext(phone) };
  // VL_WEB_ONLY=TEXT runs only the tests whose names hold TEXT (the rest still count as neither).
  const only = process.env.VL_WEB_ONLY;
  for (const { name, body } of tests.filter((t) => !only || t.name.includes(only))) {
    const started = Date.now();
    try {
      await body();
      passed += 1;
      console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (error) {
      failed += 1;
      console.log(`FAIL ${name}\n     ${String(error.stack || error).split('\n').join('\n     ')}`);
      break;  // the tests play on from each other
    }
  }
} finally {
  await browser.close();
  server.close();
}
// The plain closing line test runners print; tests after a failure are not run and count as neither.
console.log(`web: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
