// Figures of the browser build, not a test: the download (gzip and brotli, against a budget of
// 900 kB gzip), the start in headless Chromium as a phone (390 x 844 CSS pixels) with and without
// a 4x CPU slowdown (a mid-range phone) and where its time goes, a repeat visit served by the
// site's worker, and the frame rate of a busy battle in the browser at 1x and 4x beside the
// desktop build's native window under software rendering (both 540 x 960 pixels). Needs
// build/web (web preset) and build/release.
//   node bench/web/bench.mjs
import { execFileSync } from 'node:child_process';
import { readFileSync, existsSync } from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launch, phone, root, serveSite, site } from '../../tests/web/browser.mjs';

const BUDGET_GZIP = 900 * 1024;
const FIRST_FRAME_BUDGET_MS = 1000;  // at 4x
const STARTS = 5;  // visits per figure; the median is reported
const busyBattle = readFileSync(path.join(root, 'bench/web/busy-battle.vls'), 'utf8');
const kb = (n) => `${(n / 1024).toFixed(0)} kB`;
const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

// What a first visit downloads before the first frame, and what the worker keeps besides.
function downloadSize() {
  let raw = 0, gzip = 0, brotli = 0;
  for (const file of ['index.html', 'voltlane.js', 'voltlane.wasm', 'voltlane.data']) {
    const bytes = readFileSync(path.join(site, file));
    raw += bytes.length;
    gzip += zlib.gzipSync(bytes, { level: 9 }).length;
    brotli += zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  }
  return { raw, gzip, brotli };
}

async function throttledPage(context, rate) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  if (rate > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  return page;
}

// One visit: the time from navigation to the first frame the player can touch, and its parts.
async function visit(context, url, rate) {
  const page = await throttledPage(context, rate);
  await page.goto(url);
  await page.waitForFunction(() => window.voltlaneFirstFrameAt !== undefined, null, { timeout: 60000 });
  const figures = await page.evaluate(() => {
    const mark = (name) => performance.getEntriesByName(`voltlane:${name}`)[0]?.startTime;
    const wasm = performance.getEntriesByType('resource').find((r) => r.name.endsWith('voltlane.wasm'));
    const first = window.voltlaneFirstFrameAt;
    return {
      first,
      download: wasm ? wasm.responseEnd : 0,                    // the page and the game's code are here
      compile: mark('main') - (wasm ? wasm.responseEnd : 0),    // compiled, the saves read in
      scene: mark('scene-built') - mark('main'),                // the engine, its prefs, the first scene
      drawing: mark('drawing-ready') - mark('scene-built'),     // WebGL, the shaders, the canvas
      frame: first - mark('drawing-ready'),                     // the first frame
    };
  });
  // Long enough for the worker to keep the site, so the next visit can be served by it.
  await page.waitForTimeout(1500);
  await page.close();
  return figures;
}

async function startFigures(browser, url, rate) {
  const fresh = [];
  const repeat = [];
  for (let i = 0; i < STARTS; ++i) {
    const context = await browser.newContext(phone);
    fresh.push(await visit(context, url, rate));
    repeat.push(await visit(context, url, rate));
    await context.close();
  }
  const parts = {};
  for (const key of Object.keys(fresh[0])) parts[key] = median(fresh.map((f) => f[key]));
  return { fresh: parts, repeat: median(repeat.map((f) => f.first)) };
}

async function battleFps(browser, url, rate) {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 });
  const page = await throttledPage(context, rate);
  await page.goto(url);
  await page.waitForFunction(() => window.voltlaneFirstFrameAt !== undefined, null, { timeout: 60000 });
  const out = await page.evaluate((s) => window.voltlaneRunScript(s), busyBattle);
  const failed = out.find((l) => l.includes('"error"'));
  if (failed) console.log(`busy battle script: ${failed}`);
  const before = await page.evaluate(() => [Module.voltlaneFramesShown, performance.now()]);
  await page.waitForTimeout(10000);
  const after = await page.evaluate(() => [Module.voltlaneFramesShown, performance.now()]);
  await context.close();
  return (after[0] - before[0]) / ((after[1] - before[1]) / 1000);
}

function nativeFps() {
  const game = path.join(root, 'build/release/voltlane');
  if (!existsSync(game)) return null;
  const script = path.join(root, 'bench/web/busy-battle.vls');
  const dataDir = execFileSync('mktemp', ['-d']).toString().trim();
  const out = execFileSync('xvfb-run', ['-a', '-s', '-screen 0 1280x1024x24', game, '--script', script, '--frames', '600',
                                        '--stats', '--data-dir', dataDir],
                           { env: { ...process.env, LIBGL_ALWAYS_SOFTWARE: '1' }, maxBuffer: 1 << 28 }).toString();
  execFileSync('rm', ['-rf', dataDir]);
  const stats = out.split('\n').filter((l) => l.startsWith('{"stats"')).map((l) => JSON.parse(l).stats).pop();
  return stats ? 1000 / stats.msAverage : null;
}

const size = downloadSize();
console.log(`download before the first frame: ${kb(size.raw)} raw, ${kb(size.gzip)} gzip (budget ${kb(BUDGET_GZIP)}: ` +
            `${size.gzip <= BUDGET_GZIP ? 'within' : 'OVER'}), ${kb(size.brotli)} brotli (what ./play --web sends)`);
const server = await serveSite();
const browser = await launch();
try {
  for (const rate of [1, 4]) {
    const { fresh, repeat } = await startFigures(browser, server.url, rate);
    const ms = (v) => `${v.toFixed(0)} ms`;
    const verdict = rate === 4 ? ` (budget ${FIRST_FRAME_BUDGET_MS} ms: ${fresh.first <= FIRST_FRAME_BUDGET_MS ? 'within' : 'OVER'})` : '';
    console.log(`first interactive frame at ${rate}x CPU: ${ms(fresh.first)} on a first visit${verdict}, ` +
                `${ms(repeat)} on a repeat visit from the worker (medians of ${STARTS})`);
    console.log(`  first visit: page and code downloaded ${ms(fresh.download)}, compiled and saves read ${ms(fresh.compile)}, ` +
                `engine, prefs and first scene ${ms(fresh.scene)}, WebGL and shaders ${ms(fresh.drawing)}, first frame ${ms(fresh.frame)}`);
  }
  const fps1 = await battleFps(browser, server.url, 1);
  const fps4 = await battleFps(browser, server.url, 4);
  const native = nativeFps();
  console.log(`busy battle at 540x960: browser ${fps1.toFixed(1)} fps at 1x, ${fps4.toFixed(1)} fps at 4x CPU ` +
              '(capped by animation frames at the display rate)' +
              (native ? `; desktop window ${native.toFixed(1)} fps uncapped (software GL), browser/desktop ${(fps1 / native).toFixed(2)}`
                      : '; desktop: build/release/voltlane missing'));
} finally {
  await browser.close();
  await server.close();
}
