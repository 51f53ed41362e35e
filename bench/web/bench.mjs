// Figures of the browser build, not a test: the download (gzip and brotli, against a budget of
// 1.5 MB gzip), the time from navigation to the first frame the player can touch, and frames
// per second of a busy battle in headless Chromium beside the native window under software
// rendering (both 540 x 960 pixels). Needs build/web (web preset) and build/release.
//   node bench/web/bench.mjs
import { execFileSync } from 'node:child_process';
import { readFileSync, existsSync } from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launch, openGame, phone, root, serveSite, site } from '../../tests/web/browser.mjs';

const BUDGET_GZIP = 1.5 * 1024 * 1024;
const busyBattle = readFileSync(path.join(root, 'bench/web/busy-battle.vls'), 'utf8');
const kb = (n) => `${(n / 1024).toFixed(0)} kB`;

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

async function browserFigures(url) {
  const browser = await launch();
  try {
    const firsts = [];
    for (let i = 0; i < 3; ++i) {
      const context = await browser.newContext(phone);
      const page = await openGame(context, url);
      firsts.push(await page.evaluate(() => window.voltlaneFirstFrameAt));
      await context.close();
    }
    const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 });
    const page = await openGame(context, url);
    const out = await page.evaluate((s) => window.voltlaneRunScript(s), busyBattle);
    const failed = out.find((l) => l.includes('"error"'));
    if (failed) console.log(`busy battle script: ${failed}`);
    const before = await page.evaluate(() => [Module.voltlaneFramesShown, performance.now()]);
    await page.waitForTimeout(10000);
    const after = await page.evaluate(() => [Module.voltlaneFramesShown, performance.now()]);
    await context.close();
    return { firstFrameMs: firsts.sort((a, b) => a - b)[1], fps: (after[0] - before[0]) / ((after[1] - before[1]) / 1000) };
  } finally {
    await browser.close();
  }
}

function nativeFps() {
  const game = path.join(root, 'build/release/voltlane');
  if (!existsSync(game)) return null;
  const script = path.join(root, 'bench/web/busy-battle.vls');
  const dataDir = execFileSync('mktemp', ['-d']).toString().trim();
  const out = execFileSync('xvfb-run', ['-a', '-s', '-screen 0 1280x1024x24', game, '--script', script, '--frames', '600',
                                        '--stats', '--data-dir', dataDir],
                           { env: { ...process.env, LIBGL_ALWAYS_SOFTWARE: '1' }, maxBuffer: 1 << 28 }).toString();
  const stats = out.split('\n').filter((l) => l.startsWith('{"stats"')).map((l) => JSON.parse(l).stats).pop();
  return stats ? 1000 / stats.msAverage : null;
}

const size = downloadSize();
console.log(`download: ${kb(size.raw)} raw, ${kb(size.gzip)} gzip (budget ${kb(BUDGET_GZIP)}: ${size.gzip <= BUDGET_GZIP ? 'within' : 'OVER'}), ${kb(size.brotli)} brotli`);
const server = await serveSite();
try {
  const browser = await browserFigures(server.url);
  console.log(`first interactive frame: ${browser.firstFrameMs.toFixed(0)} ms after navigation (median of 3, phone viewport)`);
  const native = nativeFps();
  console.log(`busy battle at 540x960: browser ${browser.fps.toFixed(1)} fps (capped by animation frames at the display rate)` +
              (native ? `, native window ${native.toFixed(1)} fps uncapped (software GL), ratio ${(browser.fps / native).toFixed(2)}` : ', native: build/release/voltlane missing'));
} finally {
  server.close();
}
