// Playing the page as a player does (touches through the browser's own input) and reading the
// game's state through the page's automation function.
export function makeGame(page) {
  const run = (lines) => page.evaluate((l) => window.voltlaneRunScript(l), lines);
  const cdp = page.context().newCDPSession(page);

  async function step(line) {
    const out = (await run([line])).map((l) => JSON.parse(l));
    const last = out[out.length - 1];
    if (!last || last.error) throw new Error(`"${line}" failed: ${JSON.stringify(out)}`);
    return last;
  }
  const get = async (sel, component, field) => (await step(`get ${sel} ${component} ${field}`)).value;
  const pref = async (key) => (await step(`pref ${key}`)).value;

  // Real animation frames (the page's own loop), so touches land between frames as on a phone.
  async function animationFrames(n) {
    const start = await page.evaluate(() => Module.voltlaneFramesShown);
    await page.waitForFunction((s) => Module.voltlaneFramesShown >= s, start + n, { timeout: 60000 });
  }

  async function placeOf(selector) {
    const place = await page.evaluate((s) => window.voltlanePlaceOf(s), selector);
    if (!place) throw new Error(`"${selector}" is not on the screen`);
    return { x: place[0], y: place[1] };
  }
  // Fingers by id (0 unless told): a touchStart or touchMove names every finger down, a touchEnd the
  // fingers that lift (none: all of them).
  const touch = async (type, points) =>
    (await cdp).send('Input.dispatchTouchEvent', { type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id || 0 })) });

  async function tap(selector) {
    const at = await placeOf(selector);
    await touch('touchStart', [at]);
    await animationFrames(2);
    await touch('touchEnd', []);
    await animationFrames(2);
  }

  async function drag(fromSelector, toSelector, steps = 8) {
    const from = await placeOf(fromSelector);
    const to = await placeOf(toSelector);
    await touch('touchStart', [from]);
    await animationFrames(2);
    for (let i = 1; i <= steps; ++i) {
      const t = i / steps;
      await touch('touchMove', [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t }]);
      await animationFrames(1);
    }
    await touch('touchEnd', []);
    await animationFrames(3);
  }

  // Game time passes quickly through the automation function until `done` holds.
  async function until(done, gameSeconds, what) {
    for (let waited = 0; waited <= gameSeconds; waited += 1) {
      if (await done()) return;
      await step('frames 60');
    }
    throw new Error(`${what}: not within ${gameSeconds} s of game time`);
  }

  // Level, money and the parts on the board and in the lanes (their levels), as a player sees them.
  async function progress() {
    const levels = [];
    for (const root of ['Board', 'Strip_1', 'Strip_2', 'Strip_3']) {
      const out = (await run([`dump ${root}`])).map((l) => JSON.parse(l));
      const text = JSON.stringify(out[out.length - 1]);
      if (out[out.length - 1].error) continue;
      for (const m of text.matchAll(/"partLevel":(\d+)/g)) levels.push(Number(m[1]));
    }
    return {
      level: await pref('currentLevel'),
      money: await get('@GameController', 'GameController', 'currentMoney'),
      parts: levels.sort(),
    };
  }

  return { run, step, get, pref, touch, tap, drag, until, animationFrames, placeOf, progress };
}
