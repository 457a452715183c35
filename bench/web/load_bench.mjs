// How fast the game reaches a phone on a mobile network: serves the deployable folder with the
// project's server and loads it in Chromium (the phone profile, CPU slowed 4x, the network
// emulated), first visit and repeat visit, then once more with no network. Bytes are counted on
// the server's sockets, so they include what the service worker fetches; times run from the
// navigation to the start screen. Medians of three runs; the last line sums it up.
//   node bench/web/load_bench.mjs [BUILD_WEB_DEPLOY_DIR]
// Pin it like the other benchmarks: taskset -c 8,9 node bench/web/load_bench.mjs ...
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from '../../tests/web/node_modules/playwright-core/index.mjs';

import { browserExecutable, launchArgs, phone, tapPlay } from '../../tests/web/phone.mjs';
import { serve } from '../../tools/web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const siteDir = path.resolve(process.argv[2] || path.join(here, '../../build-web/deploy'));
const kRuns = Number(process.env.BENCH_RUNS || 3);
const kCpuSlowdown = 4;
const networks = [
  { name: '9 Mbit/s', bitsPerSecond: 9e6, latencyMs: 170 },
  { name: '1.6 Mbit/s', bitsPerSecond: 1.6e6, latencyMs: 150 },
];

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => (bytes / 1024).toFixed(0);

// Bytes the server wrote, on every connection, since the last reset.
const server = await serve(siteDir);
const sockets = new Set();
let closedBytes = 0;
server.on('connection', (socket) => {
  sockets.add(socket);
  socket.on('close', () => { closedBytes += socket.bytesWritten; sockets.delete(socket); });
});
const sentBytes = () => closedBytes + [...sockets].reduce((sum, s) => sum + s.bytesWritten, 0);
let missing = [];
server.on('request', (request, response) => response.on('finish', () => {
  if (response.statusCode === 404) missing.push(request.url);
}));
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: browserExecutable(), args: launchArgs });

async function slowDown(page, network) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: kCpuSlowdown });
  await cdp.send('Network.enable');
  const bytesPerSecond = network.bitsPerSecond / 8;
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: network.latencyMs, downloadThroughput: bytesPerSecond, uploadThroughput: bytesPerSecond });
}

const startScreen = (page) => page.waitForFunction(() => window.Module && Module.calledRun && Module._ballfall_status &&
  JSON.parse(Module.ccall('ballfall_status', 'string')).state === 'MainMenu', null, { timeout: 240000, polling: 50 });

// Opens the game in a new tab of `context`; seconds to the start screen and bytes sent.
async function visit(context, network) {
  const page = await context.newPage();
  await slowDown(page, network);
  const bytesBefore = sentBytes();
  const started = Date.now();
  await page.goto(base);
  await startScreen(page);
  const seconds = (Date.now() - started) / 1000;
  // The service worker keeps the game for the next visit: that is part of the first one.
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  await page.waitForTimeout(500);
  const bytes = sentBytes() - bytesBefore;
  await page.close();
  return { seconds, bytes };
}

const results = {};
let offline = 'failed';
for (const network of networks) {
  const first = [], repeat = [];
  for (let run = 0; run < kRuns; run++) {
    const context = await browser.newContext(phone);
    first.push(await visit(context, network));
    repeat.push(await visit(context, network));
    if (network === networks[0] && run === 0) {
      // Offline after one visit: the start screen, and a level that starts.
      await context.setOffline(true);
      const page = await context.newPage();
      try {
        await page.goto(base);
        await startScreen(page);
        await tapPlay(page);
        await page.waitForFunction(() => JSON.parse(Module.ccall('ballfall_status', 'string')).state === 'Playing',
                                   null, { timeout: 120000, polling: 100 });
        offline = 'ok';
      } catch (error) {
        console.log(`offline visit: ${error.message.split('\n')[0]}`);
      }
      await context.setOffline(false);
    }
    await context.close();
  }
  results[network.name] = {
    firstKb: kb(median(first.map((r) => r.bytes))), firstS: median(first.map((r) => r.seconds)),
    repeatKb: kb(median(repeat.map((r) => r.bytes))), repeatS: median(repeat.map((r) => r.seconds)),
  };
  console.log(`${network.name.padEnd(10)} ${network.latencyMs} ms: first visit ` +
              first.map((r) => `${kb(r.bytes)} KB ${r.seconds.toFixed(2)} s`).join(', ') +
              `; repeat ${repeat.map((r) => `${kb(r.bytes)} KB ${r.seconds.toFixed(2)} s`).join(', ')}`);
}
await browser.close();
server.close();
if (missing.length) console.log(`404 answers: ${[...new Set(missing)].join(' ')}`);
const [fast, slow] = networks.map((n) => results[n.name]);
console.log(`first visit: ${fast.firstKb} KB, start screen ${fast.firstS.toFixed(1)} s (9 Mbit/s) / ` +
            `${slow.firstS.toFixed(1)} s (1.6 Mbit/s); repeat: ${fast.repeatKb} KB, ${fast.repeatS.toFixed(1)} s; ` +
            `offline: ${offline}`);
