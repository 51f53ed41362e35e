// One seeded run of the auto-player, headless, in the desktop build and in the page: its record
// (the JSON lines of --record) and its account (the "autoplay:" lines), to compare.
import { execFile } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { root } from './browser.mjs';

const accountOf = (lines) => lines.filter((l) => l.startsWith('autoplay: '));

// The desktop game: VL_DESKTOP_GAME, else the optimised build, else the debug one.
export function desktopGame() {
  for (const candidate of [process.env.VL_DESKTOP_GAME, path.join(root, 'build/release/voltlane'),
                           path.join(root, 'build/dev/voltlane')])
    if (candidate && existsSync(candidate)) return candidate;
  throw new Error('no desktop build to compare with: build it with cmake --build --preset release');
}

export async function desktopAutoplay({ player, seed, levels }) {
  const folder = mkdtempSync(path.join(tmpdir(), 'voltlane-golden-'));
  try {
    const record = path.join(folder, 'record.jsonl');
    const { stdout } = await promisify(execFile)(desktopGame(), [
      '--headless', '--autoplay', '--player', player, '--seed', String(seed), '--levels', String(levels),
      '--data-dir', path.join(folder, 'data'), '--record', record], { maxBuffer: 64 << 20, timeout: 300000 });
    return { record: readFileSync(record, 'utf8'), account: accountOf(stdout.split('\n')) };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The page plays the whole run inside its start, so the page answers again only once it is over.
export async function pageAutoplay(context, url, { player, seed, levels }) {
  const page = await context.newPage();
  const problems = [];
  const lines = [];
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console: ${m.text()}`);
    else if (m.type() === 'log') lines.push(m.text());
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  try {
    await page.goto(`${url}?autoplay=${player}&seed=${seed}&levels=${levels}`);
    await page.waitForFunction(() => window.voltlaneAutoplayRecord !== undefined, null, { timeout: 300000, polling: 500 });
    const record = await page.evaluate(() => window.voltlaneAutoplayRecord);
    return { record, account: accountOf(lines), problems };
  } finally {
    await page.close();
  }
}
