// The browser build on a phone: headless Chromium with a 390x844 touch screen at 3 device pixels
// per CSS pixel, driving the real page, the real wasm game and its IndexedDB data folder.
//   node tests/web/phone.test.mjs BUILD_WEB_APP_DIR [SCREENSHOT_DIR]
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { serve } from '../../tools/web/serve.mjs';
import { browserExecutable, launchArgs, phone } from './phone.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const appDir = path.resolve(process.argv[2] || path.join(here, '../../build-web/app'));
const shotsDir = path.resolve(process.argv[3] || path.join(appDir, '../web-test'));
fs.mkdirSync(shotsDir, { recursive: true });

// Frames are slow under a software rasteriser on a busy machine: waits are on the game's own
// state, with long limits, never on fixed times.
const kLoadTimeoutMs = 180000;
const kStateTimeoutMs = 120000;

let failures = 0;
function check(condition, what) {
  console.log(`${condition ? 'ok  ' : 'FAIL'} ${what}`);
  if (!condition) failures++;
  return condition;
}

const server = await serve(appDir);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: browserExecutable(), args: launchArgs });
const context = await browser.newContext(phone);
// Every buzz the game asks of the phone, counted in the page.
await context.addInitScript(() => {
  window.vibrations = [];
  navigator.vibrate = (pattern) => { window.vibrations.push(pattern); return true; };
});
const page = await context.newPage();
const pageLog = [];
page.on('console', (message) => pageLog.push(message.text()));
page.on('pageerror', (error) => pageLog.push('page error: ' + error.message));
const cdp = await context.newCDPSession(page);

const status = () => page.evaluate(() => JSON.parse(Module.ccall('ballfall_status', 'string')));
const waitFor = (predicate, what, timeout = kStateTimeoutMs) =>
  page.waitForFunction(predicate, null, { timeout, polling: 100 }).then(() => true, () => {
    console.log(`timed out waiting for ${what}`);
    return false;
  });
const waitForState = (state, extra = 'true') =>
  waitFor(new Function(`if (!window.Module || !Module.calledRun || !Module._ballfall_status) return false;
    const s = JSON.parse(Module.ccall('ballfall_status', 'string'));
    return s.state === '${state}' && (${extra});`), `state ${state}`);
const waitFrames = async (count) => {
  const start = (await status()).frame;
  await waitFor(new Function(`return JSON.parse(Module.ccall('ballfall_status', 'string')).frame >= ${start + count};`),
                `${count} frames`);
};

// A finger on the screen, in CSS pixels, through the browser's own touch events.
const touch = (type, x, y) =>
  cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
async function dragAndRelease(fromX, fromY, toX, toY, steps = 6) {
  await touch('touchStart', fromX, fromY);
  await waitFrames(2);
  for (let i = 1; i <= steps; i++) {
    await touch('touchMove', fromX + ((toX - fromX) * i) / steps, fromY + ((toY - fromY) * i) / steps);
    await waitFrames(1);
  }
  await touch('touchEnd');
}

// Counts the screenshot's pixels near each colour inside a band of its height (fractions).
async function countColours(png, band, colours) {
  return page.evaluate(async ({ data, band, colours }) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context2d = canvas.getContext('2d');
    context2d.drawImage(image, 0, 0);
    const top = Math.floor(image.height * band[0]), bottom = Math.floor(image.height * band[1]);
    const pixels = context2d.getImageData(0, top, image.width, bottom - top).data;
    const counts = colours.map(() => 0);
    for (let i = 0; i < pixels.length; i += 4)
      colours.forEach((c, k) => {
        if (Math.abs(pixels[i] - c[0]) + Math.abs(pixels[i + 1] - c[1]) + Math.abs(pixels[i + 2] - c[2]) < 90)
          counts[k]++;
      });
    return counts;
  }, { data: png.toString('base64'), band, colours });
}

async function screenshot(name) {
  const file = path.join(shotsDir, name);
  const png = await page.screenshot({ path: file });
  console.log(`     picture: ${file}`);
  return png;
}

const { width, height } = phone.viewport;
const aimFrom = [width * 0.5, height * 0.78];
const aimTo = [width * 0.5, height * 0.66];

try {
  // The page loads and the start screen is drawn.
  const started = Date.now();
  await page.goto(url);
  const loaded = await waitFor(() => window.Module && Module.calledRun && Module._ballfall_status &&
                               JSON.parse(Module.ccall('ballfall_status', 'string')).state === 'MainMenu',
                               'the start screen', kLoadTimeoutMs);
  check(loaded, `page loads to the start screen (${Date.now() - started} ms)`);
  if (!loaded) throw new Error('the game did not start');
  const canvasSize = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(canvasSize[0] === width * 3 && canvasSize[1] === height * 3,
        `canvas draws at the device pixel ratio (${canvasSize.join('x')})`);
  await waitFrames(3);
  const startPicture = await screenshot('start-screen.png');
  // The title's letters: yellow, pink, blue, green, purple over the dark background.
  const title = await countColours(startPicture, [0.06, 0.15],
                                   [[255, 210, 0], [255, 64, 150], [45, 115, 240], [30, 220, 70], [155, 70, 230]]);
  check(title.every((n) => n > 2000), `start screen title is drawn in its colours (${title.join(', ')} pixels)`);

  // A tap on the Play button under the map starts level 1, with the sound playing. (Headless Chromium lets
  // sound start before any touch, so the phone's rule itself cannot be seen here.)
  // The Play button under the map shows a second after the start screen.
  await new Promise((resolve) => setTimeout(resolve, 1300));
  await page.touchscreen.tap(width * 0.5, height * 0.844);
  check(await waitForState('Playing', 's.level === 1'), 'a tap starts level 1');
  const audio = await page.evaluate(() => (typeof AL !== 'undefined' && AL.currentCtx
                                            ? AL.currentCtx.audioCtx.state : 'none'));
  check(audio === 'running', `the game's sound is playing (${audio})`);

  // Touch drag and release shoots a ball, and its chain clears balls from the heap.
  await waitForState('Playing', 's.ready');
  const before = await status();
  await dragAndRelease(...aimFrom, ...aimTo);
  await screenshot('level1-shot.png');
  const shot = await waitFor(() => JSON.parse(Module.ccall('ballfall_status', 'string')).shots >= 1, 'the shot');
  check(shot, 'a touch drag and release shoots');
  const cleared = await waitFor(new Function(`const s = JSON.parse(Module.ccall('ballfall_status', 'string'));
    return s.heap < ${before.heap} || s.state === 'LevelWon';`), 'cleared balls');
  check(cleared, `the shot clears balls (heap of ${before.heap} before)`);
  const buzzes = await page.evaluate(() => window.vibrations.length);
  check(buzzes > 0, `the clear buzzes the phone (${buzzes} vibration calls)`);
  await screenshot('level1-cleared.png');

  // Level 1 is won by touch alone.
  for (let attempt = 0; attempt < 12 && (await status()).state === 'Playing'; attempt++) {
    const ready = await waitFor(() => { const s = JSON.parse(Module.ccall('ballfall_status', 'string'));
                                        return s.ready || s.state !== 'Playing'; }, 'the next ball');
    if (!ready || (await status()).state !== 'Playing') break;
    await dragAndRelease(...aimFrom, ...aimTo);
    await waitFrames(10);
  }
  check(await waitForState('LevelWon'), 'level 1 is won by touch');
  await screenshot('level1-won.png');

  // The progress reached IndexedDB: a reload opens at level 2.
  check(await waitFor(() => Module.ballfallDataStores > 0 && !Module.ballfallDataStore.busy, 'the data store'),
        'the saved progress is stored in IndexedDB');
  await page.reload();
  check(await waitForState('MainMenu', 's.level === 2'), 'a reload opens at level 2');
  await new Promise((resolve) => setTimeout(resolve, 1300));
  await page.touchscreen.tap(width * 0.5, height * 0.844);
  check(await waitForState('Playing', 's.level === 2 && s.ready'), 'level 2 starts');
  await screenshot('level2.png');

  // Hiding the page pauses the game and ends the press; showing it resumes without a shot.
  const setHidden = (hidden) => page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  const shotsBefore = (await status()).shots;
  await touch('touchStart', ...aimFrom);
  await touch('touchMove', aimTo[0], aimTo[1]);
  await waitFrames(3);
  await setHidden(true);
  check(await waitFor(() => JSON.parse(Module.ccall('ballfall_status', 'string')).paused, 'the pause'),
        'hiding the page pauses the game');
  const pausedAt = await status();
  await waitFrames(5);
  const stillPaused = await status();
  check(stillPaused.time === pausedAt.time, 'game time stands still while hidden');
  await setHidden(false);
  check(await waitFor(() => !JSON.parse(Module.ccall('ballfall_status', 'string')).paused, 'the resume'),
        'showing the page resumes the game');
  await touch('touchEnd');
  await waitFrames(20);
  const after = await status();
  check(after.shots === shotsBefore && after.time > stillPaused.time,
        `the press held across hide and show fires no shot (shots ${shotsBefore} -> ${after.shots})`);
  await screenshot('level2-resumed.png');
} catch (error) {
  check(false, `the browser test ran to the end (${error.message})`);
}

// A phone set to Traditional Chinese gets the game in Traditional Chinese, from the page's
// language, with every character drawn.
try {
  const taiwan = await (await browser.newContext({ ...phone, locale: 'zh-TW' })).newPage();
  const taiwanLog = [];
  taiwan.on('console', (message) => taiwanLog.push(message.text()));
  await taiwan.goto(url);
  await taiwan.waitForFunction(() => window.Module && Module.calledRun && Module._ballfall_status &&
    JSON.parse(Module.ccall('ballfall_status', 'string')).state === 'MainMenu', null,
    { timeout: kLoadTimeoutMs, polling: 100 });
  await taiwan.screenshot({ path: path.join(shotsDir, 'start-zh-Hant.png'), scale: 'css' });
  check(taiwanLog.some((line) => line.includes('Localization language: zh-Hant')),
        'a phone set to zh-TW plays in Traditional Chinese');
  check(!taiwanLog.some((line) => /no face draws/.test(line)), 'its characters all have glyphs');
  await taiwan.close();
} catch (error) {
  check(false, `the page in the phone's language was checked (${error.message})`);
}

// A browser without WebGL 2 gets a clear message instead of the game.
try {
  const plain = await chromium.launch({ executablePath: browserExecutable(), args: ['--disable-webgl2'] });
  const noGl = await (await plain.newContext(phone)).newPage();
  await noGl.goto(url);
  const message = await noGl.locator('#message').textContent({ timeout: 30000 });
  const shown = await noGl.locator('#message').isVisible();
  check(shown && /WebGL 2 is not available/.test(message), `without WebGL 2 the page says so ("${message}")`);
  await noGl.screenshot({ path: path.join(shotsDir, 'no-webgl2.png'), scale: 'css' });
  await plain.close();
} catch (error) {
  check(false, `the page without WebGL 2 was checked (${error.message})`);
}

const errors = pageLog.filter((line) => /page error|Aborted|\[error\]/i.test(line));
check(errors.length === 0, `no errors in the page's log${errors.length ? ': ' + errors.join(' | ') : ''}`);
const boxes = pageLog.filter((line) => /no face draws/.test(line));
check(boxes.length === 0, `every character shown has a glyph in the packed fonts${boxes.length ? ': ' + boxes.join(' | ') : ''}`);
if (failures) console.log('--- page log ---\n' + pageLog.join('\n'));
await browser.close();
server.close();
console.log(failures ? `${failures} check(s) failed` : 'all browser checks passed');
process.exit(failures ? 1 : 0);
