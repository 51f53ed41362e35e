// The game's site served on a free local port and Debian's Chromium in a phone's shape, for the
// browser tests and the benchmark.
import { spawn } from 'node:child_process';
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { createServer } from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const site = process.env.VL_SITE || path.join(root, 'build/web/site');

export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on('error', reject);
  });
}

// The site as ./play --web serves it (scripts/serve-site: compressed copies, the worker's
// headers), from `dir` (the build's site unless told) on `port` (a free one unless told: a
// later build served on the same port is an update of the same app, with the same saves).
export async function serveSite({ dir = site, port } = {}) {
  if (!existsSync(path.join(dir, 'index.html')) || !existsSync(path.join(dir, 'voltlane.wasm')))
    throw new Error(`no site in ${dir}: build it with cmake --preset web && cmake --build --preset web`);
  port = port || await freePort();
  const server = spawn('python3', [path.join(root, 'scripts/serve-site'), '--quiet', '--bind', '127.0.0.1',
                                   '--port', String(port), dir], { stdio: ['ignore', 'ignore', 'inherit'] });
  const exited = new Promise((resolve) => server.on('exit', resolve));
  process.on('exit', () => server.kill());  // a run that stops at a failure leaves no server behind
  const url = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; ++i) {
    try {
      const reply = await fetch(url);
      if (reply.ok) return { url, port, close: () => { server.kill(); return exited; } };
    } catch { /* not listening yet */ }
    await new Promise((r) => setTimeout(r, 100));
  }
  server.kill();
  throw new Error('the site server did not start');
}

export function chromiumPath() {
  for (const candidate of [process.env.VL_CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser'])
    if (candidate && existsSync(candidate)) return candidate;
  throw new Error('no Chromium: scripts/install-deps installs Debian\'s');
}

function chromiumArgs() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

export async function launch() {
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args: chromiumArgs() });
}

// A browser of its own keeping its profile in `dir`, in a phone's shape, as a player's browser
// that is closed or killed and started again.
export async function launchProfile(dir) {
  return chromium.launchPersistentContext(dir, { executablePath: chromiumPath(), headless: true, args: chromiumArgs(), ...phone });
}

// Kills the browser of the profile in `dir` at once, as a phone ends an app: it hears nothing.
export async function killProfileBrowser(context, dir) {
  const closed = new Promise((resolve) => context.on('close', resolve));
  const pids = readdirSync('/proc').filter((p) => /^\d+$/.test(p)).filter((p) => {
    try {
      const args = readFileSync(`/proc/${p}/cmdline`, 'utf8').split('\0');
      return args.includes(`--user-data-dir=${dir}`) && !args.some((a) => a.startsWith('--type='));
    } catch { return false; }  // gone meanwhile
  });
  if (pids.length !== 1) throw new Error(`the profile's browser is not one process: ${pids}`);
  process.kill(Number(pids[0]), 'SIGKILL');
  await closed;
}

// A page of the game with every console error and page error collected.
export async function openGame(context, url) {
  const page = await context.newPage();
  page.problems = [];
  page.on('console', (m) => { if (m.type() === 'error') page.problems.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => page.problems.push(`page error: ${e.message}`));
  await page.goto(url);
  await page.waitForFunction(() => window.voltlaneFirstFrameAt !== undefined, null, { timeout: 60000 });
  return page;
}
