// The browser build's frame on a phone: Chromium with the CPU throttled through the DevTools
// protocol (rate from the command line, default 4), the phone profile (390x844 CSS pixels at 3
// device pixels each) and a paced page clock -- the clock the game reads advances exactly 1/60 s
// per frame from the page's start, so the software GPU's low frame rate never makes the game
// catch up with physics steps a phone would not take, and every run plays the same frames. The game's frame is timed between the main loop's preMainLoop
// and postMainLoop hooks while the bot plays levels 1 and 30; a second, untimed pass counts the
// WebGL calls per frame, in all and by name. The last line is for scripts:
// "phone frame: level 30 at 4x p50 A ms p99 B ms; level 1 at 4x p50 C ms p99 D ms".
//   node bench/web/frame_bench.mjs [BUILD_WEB_APP_DIR] [CPU_RATE] [FRAMES] [--calls-only]
// --calls-only skips the timed pass: the WebGL calls per frame, by name, in a minute.
// Pin it like the other benchmarks: taskset -c 8,9 node bench/web/frame_bench.mjs ...
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from '../../tests/web/node_modules/playwright-core/index.mjs';

import { browserExecutable, launchArgs, phone } from '../../tests/web/phone.mjs';
import { serve } from '../../tools/web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const callsOnly = process.argv.includes('--calls-only');
const args = process.argv.slice(2).filter((a) => a !== '--calls-only');
const appDir = path.resolve(args[0] || path.join(here, '../../build-web/app'));
const rate = Number(args[1] || 4);
const kFrames = Number(args[2] || 600);  // 10 s of game time
const kLevels = [30, 1];

// Installed before the page's own scripts: the paced clock, the main-loop hooks' timer and
// (when asked) a counter on every WebGL 2 call.
function pageInstruments(countGl) {
  const realNow = performance.now.bind(performance);
  // Paced from the page's start, so every run plays the same frames: the window timed is the
  // same stretch of the same game each time, whatever the machine's load.
  let paced = realNow();
  let lastRealFrame = -1;
  performance.now = () => paced;
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((stamp) => {
    if (stamp !== lastRealFrame) {
      lastRealFrame = stamp;
      paced += 1000 / 60;
    }
    callback(paced);
  });
  const bench = { frames: [], glCalls: [], recording: false, glCount: 0, started: 0, glNames: {} };
  window.__bench = bench;
  bench.hook = () => {
    Module.preMainLoop = () => {
      bench.glCount = 0;
      bench.started = realNow();
    };
    Module.postMainLoop = () => {
      // The window opens at the same moment of every run: a second into the level.
      if (!bench.recording) {
        const s = JSON.parse(Module.ccall('ballfall_status', 'string'));
        bench.recording = s.state === 'Playing' && s.time > 1;
        return;
      }
      bench.frames.push(realNow() - bench.started);
      bench.glCalls.push(bench.glCount);
    };
  };
  if (!countGl) return;
  const proto = WebGL2RenderingContext.prototype;
  for (const name of Object.getOwnPropertyNames(proto)) {
    const descriptor = Object.getOwnPropertyDescriptor(proto, name);
    if (typeof descriptor.value !== 'function' || name === 'constructor') continue;
    const original = descriptor.value;
    proto[name] = function (...args) {
      bench.glCount++;
      if (bench.recording) bench.glNames[name] = (bench.glNames[name] || 0) + 1;
      return original.apply(this, args);
    };
  }
}

const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];

const server = await serve(appDir);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: browserExecutable(), args: launchArgs });

async function play(level, countGl) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.addInitScript(pageInstruments, countGl);
  await page.goto(`${base}?args=${encodeURIComponent(`--autoplay --level ${level} --seed 1`)}`);
  await page.waitForFunction(() => {
    return window.Module && Module.calledRun && Module._ballfall_status;
  }, null, { timeout: 180000, polling: 50 });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: countGl ? 1 : rate });
  await page.evaluate(() => { __bench.hook(); });
  const wanted = countGl ? Math.min(kFrames, 120) : kFrames;
  await page.waitForFunction((n) => __bench.frames.length >= n, wanted,
                             { timeout: 3600000, polling: 200 });
  const result = await page.evaluate(() => ({ frames: __bench.frames, glCalls: __bench.glCalls,
                                              glNames: __bench.glNames,
                                              status: JSON.parse(Module.ccall('ballfall_status', 'string')) }));
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await context.close();
  return result;
}

const summary = {};
for (const level of kLevels) {
  const counted = await play(level, true);
  const calls = [...counted.glCalls].sort((a, b) => a - b);
  const callLine = `WebGL calls per frame median ${percentile(calls, 0.5)}, most ${calls[calls.length - 1]}`;
  // Every call made at least once in ten frames, most called first.
  const perFrame = Object.entries(counted.glNames).sort((a, b) => b[1] - a[1])
    .map(([name, n]) => [name, n / counted.glCalls.length]).filter(([, n]) => n >= 0.1)
    .map(([name, n]) => `${name} ${n.toFixed(n < 10 ? 1 : 0)}`);
  if (callsOnly) {
    console.log(`level ${String(level).padStart(2)}: ${callLine}`);
    console.log(`  calls per frame: ${perFrame.join(', ')}`);
    continue;
  }
  const timed = await play(level, false);
  const sorted = [...timed.frames].sort((a, b) => a - b);
  const over = timed.frames.filter((t) => t > 1000 / 60).length / timed.frames.length;
  const s = { p50: percentile(sorted, 0.5), p95: percentile(sorted, 0.95), p99: percentile(sorted, 0.99) };
  summary[level] = s;
  console.log(`level ${String(level).padStart(2)} at ${rate}x: frame p50 ${s.p50.toFixed(1)} / p95 ` +
              `${s.p95.toFixed(1)} / p99 ${s.p99.toFixed(1)} ms over ${sorted.length} frames, ` +
              `${(100 * over).toFixed(0)}% over 16.7 ms; ${callLine}; ` +
              `${timed.status.heap} balls in the heap at the end`);
  console.log(`  calls per frame: ${perFrame.join(', ')}`);
}
await browser.close();
server.close();
const f = (v) => v.toFixed(1);
if (!callsOnly) {
  console.log(`phone frame: level 30 at ${rate}x p50 ${f(summary[30].p50)} ms p99 ${f(summary[30].p99)} ms; ` +
              `level 1 at ${rate}x p50 ${f(summary[1].p50)} ms p99 ${f(summary[1].p99)} ms`);
}
