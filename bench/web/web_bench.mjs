// The browser build's costs on the phone profile (390x844 CSS pixels at 3 device pixels each):
// download size (raw and gzip-compressed), page load time to the start screen, and frames per
// second while the bot plays a 300-ball level, beside the desktop window's frames per second
// under Xvfb at the same pixel size. Medians of three runs.
//   node bench/web/web_bench.mjs [BUILD_WEB_APP_DIR] [DESKTOP_BALLFALL] [LEVEL]
// Pin it like the other benchmarks: taskset -c 0,1 node bench/web/web_bench.mjs ...
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

import { chromium } from '../../tests/web/node_modules/playwright-core/index.mjs';

import { browserExecutable, launchArgs, phone } from '../../tests/web/phone.mjs';
import { serve } from '../../tools/web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const appDir = path.resolve(process.argv[2] || path.join(here, '../../build-web/app'));
const desktop = path.resolve(process.argv[3] || path.join(here, '../../build-release/app/ballfall'));
const level = Number(process.argv[4] || 29);  // 288 balls: the shipped level nearest 300
const kRuns = Number(process.env.BENCH_RUNS || 3);
const kSampleSeconds = 10;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KiB`;

// Download size: what a phone fetches on its first visit.
let raw = 0, compressed = 0;
console.log('download                 raw       gzip -9');
for (const file of ['index.html', 'ballfall.js', 'ballfall.wasm', 'ballfall.data']) {
  const bytes = fs.readFileSync(path.join(appDir, file));
  const packed = zlib.gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  compressed += packed;
  console.log(`  ${file.padEnd(18)} ${kb(bytes.length).padStart(10)} ${kb(packed).padStart(10)}`);
}
console.log(`  ${'total'.padEnd(18)} ${kb(raw).padStart(10)} ${kb(compressed).padStart(10)}`);

const server = await serve(appDir);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: browserExecutable(), args: launchArgs });
const statusOf = (page) => page.evaluate(() => JSON.parse(Module.ccall('ballfall_status', 'string')));
const until = (page, body, timeout = 180000) =>
  page.waitForFunction(new Function(`if (!window.Module || !Module.calledRun || !Module._ballfall_status) return false;
    const s = JSON.parse(Module.ccall('ballfall_status', 'string')); return ${body};`), null, { timeout, polling: 50 });

// Load time: a fresh phone (no cache, empty IndexedDB) from navigation to the start screen.
const loads = [];
for (let run = 0; run < kRuns; run++) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const started = Date.now();
  await page.goto(base);
  await until(page, "s.state === 'MainMenu'");
  loads.push(Date.now() - started);
  await context.close();
}
console.log(`page load to the start screen: median ${median(loads)} ms (${loads.join(', ')} ms)`);

// Frames per second while the bot plays the level, measured over game frames in wall time.
const browserFps = [];
for (let run = 0; run < kRuns; run++) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(`${base}?args=${encodeURIComponent(`--autoplay --level ${level} --seed ${run + 1}`)}`);
  await until(page, `s.state === 'Playing' && s.level === ${level} && s.time > 2`);
  const first = await statusOf(page), t0 = Date.now();
  await page.waitForTimeout(kSampleSeconds * 1000);
  const last = await statusOf(page), t1 = Date.now();
  browserFps.push(((last.frame - first.frame) * 1000) / (t1 - t0));
  if (run === 0) console.log(`  level ${level}: ${first.heap} balls in the heap when sampling began`);
  await context.close();
}
await browser.close();
server.close();
console.log(`browser, phone profile ${phone.viewport.width * 3}x${phone.viewport.height * 3}: ` +
            `median ${median(browserFps).toFixed(1)} fps (${browserFps.map((f) => f.toFixed(1)).join(', ')})`);

// The desktop window at the same pixel size: the difference of a long and a short run of the
// same start takes out the start-up.
const width = phone.viewport.width * 3, height = phone.viewport.height * 3;
function desktopSeconds(frames, seed) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'ballfall-bench-'));
  const t0 = process.hrtime.bigint();
  execFileSync('xvfb-run', ['-a', '-s', `-screen 0 ${width + 64}x${height + 64}x24`, desktop,
                            '--autoplay', '--level', String(level), '--seed', String(seed),
                            '--width', String(width), '--height', String(height),
                            '--frames', String(frames), '--data-dir', data],
               { stdio: 'ignore', env: { ...process.env, LP_NUM_THREADS: process.env.LP_NUM_THREADS || '2' } });
  fs.rmSync(data, { recursive: true, force: true });
  return Number(process.hrtime.bigint() - t0) / 1e9;
}
if (fs.existsSync(desktop)) {
  const desktopFps = [];
  for (let run = 0; run < kRuns; run++) {
    const short = desktopSeconds(120, run + 1), long = desktopSeconds(300, run + 1);
    desktopFps.push(180 / Math.max(long - short, 1e-3));
  }
  const fps = median(desktopFps);
  console.log(`desktop window under Xvfb ${width}x${height}: median ${fps.toFixed(1)} fps ` +
              `(${desktopFps.map((f) => f.toFixed(1)).join(', ')}); browser/desktop ${(median(browserFps) / fps).toFixed(2)}`);
} else {
  console.log(`desktop figure skipped: no ${desktop}`);
}
