// The browser build on a phone: headless Chromium with a 390x844 touch screen at 3 device pixels
// per CSS pixel, driving the real page, the real wasm game and its IndexedDB data folder.
//   node tests/web/phone.test.mjs BUILD_WEB_DEPLOY_DIR [SCREENSHOT_DIR]
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { serve } from '../../tools/web/serve.mjs';
import { browserExecutable, launchArgs, phone, tapPlay } from './phone.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const appDir = path.resolve(process.argv[2] || path.join(here, '../../build-web/deploy'));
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

// The deployable folder is served from a copy, so that a later version can be put in its place.
const siteDir = fs.mkdtempSync(path.join(os.tmpdir(), 'ballfall-site-'));
fs.cpSync(appDir, siteDir, { recursive: true });
const server = await serve(siteDir);
const url = `http://127.0.0.1:${server.address().port}/`;
const hashedFiles = fs.readdirSync(siteDir).filter((name) => /\.[0-9a-f]{12}\.\w+$/.test(name));
const wasmFile = hashedFiles.find((name) => name.endsWith('.wasm'));

// What the project's server answers, as a host should: the compressed twin the browser takes,
// validators and 304, a year's cache only for hashed names.
async function answer(name, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(url + name, { headers }, (response) => {
      response.resume();
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers }));
    }).on('error', reject);
  });
}
try {
  const cases = [
    ['', { 'accept-encoding': 'gzip, deflate, br' }, 200, 'br', 'no-cache'],
    ['sw.js', { 'accept-encoding': 'gzip' }, 200, 'gzip', 'no-cache'],
    [wasmFile, { 'accept-encoding': 'br;q=0, gzip' }, 200, 'gzip', 'immutable'],
    [wasmFile, {}, 200, undefined, 'immutable'],
  ];
  for (const [name, headers, status, encoding, cache] of cases) {
    const got = await answer(name, headers);
    check(got.status === status && got.headers['content-encoding'] === encoding &&
          got.headers['cache-control'].includes(cache) && /^"[^"]+"$/.test(got.headers.etag || ''),
          `/${name} with "${headers['accept-encoding'] || ''}": ${got.status} ${got.headers['content-encoding'] || 'identity'}, ` +
          `${got.headers['cache-control']}, ETag ${got.headers.etag}`);
  }
  const first = await answer(wasmFile, { 'accept-encoding': 'br' });
  const again = await answer(wasmFile, { 'accept-encoding': 'br', 'if-none-match': first.headers.etag });
  const otherEncoding = await answer(wasmFile, { 'accept-encoding': 'gzip', 'if-none-match': first.headers.etag });
  check(again.status === 304 && otherEncoding.status === 200,
        `a known ETag gets 304 (${again.status}), the same tag for another encoding does not (${otherEncoding.status})`);
  check((await answer('no-such-file.js')).status === 404 && (await answer('..%2f..%2fetc%2fpasswd')).status === 403 &&
        (await answer('index.html%00.js')).status === 400 && (await answer('%E0%A4%A')).status === 400,
        'a missing file is 404, a path out of the folder is refused, a malformed one is a bad request');
} catch (error) {
  check(false, `the server's answers were checked (${error.message})`);
}
const browser = await chromium.launch({ executablePath: browserExecutable(), args: launchArgs });
const context = await browser.newContext(phone);
// Every buzz the game asks of the phone, counted in the page.
await context.addInitScript(() => {
  window.vibrations = [];
  navigator.vibrate = (pattern) => { window.vibrations.push(pattern); return true; };
  // Screen wake locks the page holds, through the browser's own interface shape.
  window.wakeLocks = { requests: 0, held: 0 };
  Object.defineProperty(navigator, 'wakeLock', { configurable: true, value: { request: async () => {
    window.wakeLocks.requests++;
    window.wakeLocks.held++;
    const lock = new EventTarget();
    lock.release = async () => {
      if (lock.released) return;
      lock.released = true;
      window.wakeLocks.held--;
      lock.dispatchEvent(new Event('release'));
    };
    return lock;
  } } });
  // Asks for lasting storage.
  window.persistAsks = 0;
  if (navigator.storage) {
    navigator.storage.persisted = async () => false;
    navigator.storage.persist = async () => { window.persistAsks++; return true; };
  }
});
const page = await context.newPage();
const pageLog = [];
page.on('console', (message) => pageLog.push(message.text()));
page.on('response', (response) => { if (response.status() >= 400) pageLog.push(`[error] ${response.status()} ${response.url()}`); });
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

// The data folder's stores to IndexedDB, counted in the page as each one finishes.
const storesSettled = async (on = page) => {
  await on.waitForFunction(() => !(Module.ballfallDataStore && Module.ballfallDataStore.busy), null,
                           { timeout: kStateTimeoutMs, polling: 100 }).catch(() => {});
  return on.evaluate(() => Module.ballfallDataStores || 0);
};
const storedAfter = (count, on = page) =>
  on.waitForFunction((count) => (Module.ballfallDataStores || 0) > count && !Module.ballfallDataStore.busy, count,
                     { timeout: kStateTimeoutMs, polling: 100 }).then(() => true, () => {
    console.log('timed out waiting for the data store');
    return false;
  });
const boardTop = (raise = 0, on = page) =>
  on.evaluate((raise) => Module.ccall('ballfall_raise_board_top', 'number', ['number'], [raise]), raise);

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
  // A still frame does not look through the data folder: the file system tells the game of a change.
  // (A look lists the folder; the game's own reads of its databases never do.)
  await page.evaluate(() => {
    window.dataFolderLooks = 0;
    const readdir = FS.readdir;
    FS.readdir = function (path) {
      if (String(path).startsWith('/data')) window.dataFolderLooks++;
      return readdir.apply(this, arguments);
    };
    window.restoreReaddir = () => { FS.readdir = readdir; };
  });
  await waitFrames(30);
  const looks = await page.evaluate(() => { window.restoreReaddir(); return window.dataFolderLooks; });
  const watched = await page.evaluate(() => Boolean(Module.ballfallDataWatch));
  check(watched && looks === 0, `30 still frames do not look through the data folder (${looks} looks, watched: ${watched})`);
  const startPicture = await screenshot('start-screen.png');
  // The title's letters: yellow, pink, blue, green, purple over the dark background.
  const title = await countColours(startPicture, [0.06, 0.15],
                                   [[255, 210, 0], [255, 64, 150], [45, 115, 240], [30, 220, 70], [155, 70, 230]]);
  check(title.every((n) => n > 2000), `start screen title is drawn in its colours (${title.join(', ')} pixels)`);

  // Escape (Back) on the start screen: a page cannot quit, so the game keeps running there.
  const beforeEscape = await status();
  await page.keyboard.press('Escape');
  await waitFrames(10);
  const afterEscape = await status();
  check(afterEscape.state === 'MainMenu' && afterEscape.frame >= beforeEscape.frame + 10,
        `Escape on the start screen keeps the game running (${afterEscape.state}, frame ${beforeEscape.frame} -> ${afterEscape.frame})`);

  // The name: the pencil on the board gives the page's own input the focus (so a phone opens
  // its keyboard), "Kim" typed in one burst arrives whole and the board shows it.
  const locate = (name) => page.evaluate((name) => JSON.parse(Module.ccall('ballfall_locate', 'string', ['string'], [name])), name);
  const chip = await locate('Leaderboard');
  if (check(chip !== null, 'the start screen has its leaderboard chip')) {
    await page.touchscreen.tap(chip[0], chip[1]);
    await waitFrames(30);
    const pencil = await locate('EditName');
    if (check(pencil !== null, 'the board shows the pencil on the player\'s row')) {
      await page.touchscreen.tap(pencil[0], pencil[1]);
      await waitFrames(3);
      const focused = await page.evaluate(() => document.activeElement && document.activeElement.id);
      check(focused === 'text-entry', `the pencil gives the page's input the focus (${focused})`);
      await page.keyboard.type('Kim');
      await waitFrames(2);
      await screenshot('name-typed.png');
      const storesBeforeName = await storesSettled();
      await page.keyboard.press('Enter');
      check(await waitFor(() => JSON.parse(Module.ccall('ballfall_status', 'string')).boardName === 'Kim', 'the name'),
            `the board shows the typed name ("${(await status()).boardName}")`);
      check(await storedAfter(storesBeforeName), 'the typed name (a preference) is stored in IndexedDB');
      const blurred = await page.evaluate(() => document.activeElement && document.activeElement.id);
      check(blurred !== 'text-entry', "the page's input lets the focus go when the name is saved");
    }
    const close = await locate('Close');
    if (close) await page.touchscreen.tap(close[0], close[1]);
    await waitFrames(30);
  }
  // Writes to the leaderboard's database, through the game's SQLite connection: each is stored,
  // the second too, though it leaves the file the same size within the same second.
  const topBefore = await boardTop();
  let raisedTop = topBefore;
  for (const write of ['a leaderboard write', 'another right after it']) {
    const stores = await storesSettled();
    raisedTop = await boardTop(7);
    check(topBefore > 0 && await storedAfter(stores), `${write} (top score ${raisedTop}) is stored in IndexedDB`);
  }

  // A tap on the Play button under the map starts level 1, with the sound playing. (Headless Chromium lets
  // sound start before any touch, so the phone's rule itself cannot be seen here.)
  await tapPlay(page);
  check(await waitForState('Playing', 's.level === 1'), 'a tap starts level 1');
  check(await waitFor(() => document.fullscreenElement !== null, 'fullscreen'), 'the first tap takes the whole screen');
  const audio = await page.evaluate(() => (Module.webAudio ? Module.webAudio.ctx.state : 'none'));
  check(audio === 'running' && pageLog.some((line) => line.includes('Sound through Web Audio')),
        `the game's sound plays through Web Audio (${audio})`);
  check(await waitFor(() => window.wakeLocks.held === 1, 'the wake lock'), 'the screen is kept on while the level is played');
  check(await page.locator('#turn').isHidden(), 'held upright, no "turn your phone" card');

  // Touch drag and release shoots a ball, and its chain clears balls from the heap.
  await waitForState('Playing', 's.ready');
  const before = await status();
  // The most one-shot voices playing at once, seen every frame from here on.
  await page.evaluate(() => {
    window.oneShotsSeen = 0;
    const watch = () => {
      const voices = JSON.parse(Module.ccall('ballfall_audio_status', 'string'));
      window.oneShotsSeen = Math.max(window.oneShotsSeen, voices ? voices.oneShots : 0);
      requestAnimationFrame(watch);
    };
    requestAnimationFrame(watch);
  });
  await dragAndRelease(...aimFrom, ...aimTo);
  await screenshot('level1-shot.png');
  const shot = await waitFor(() => JSON.parse(Module.ccall('ballfall_status', 'string')).shots >= 1, 'the shot');
  check(shot, 'a touch drag and release shoots');
  const cleared = await waitFor(new Function(`const s = JSON.parse(Module.ccall('ballfall_status', 'string'));
    return s.heap < ${before.heap} || s.state === 'LevelWon';`), 'cleared balls');
  check(cleared, `the shot clears balls (heap of ${before.heap} before)`);
  const oneShots = await page.evaluate(() => window.oneShotsSeen);
  check(oneShots > 0, `the shot plays sounds (${oneShots} one-shot voices at once)`);
  check(await waitFor(() => JSON.parse(Module.ccall('ballfall_audio_status', 'string')).oneShots === 0, 'the sounds to end'),
        'each one-shot sound ends when its clip does');
  const buzzes = await page.evaluate(() => window.vibrations.length);
  check(buzzes > 0, `the clear buzzes the phone (${buzzes} vibration calls)`);
  await screenshot('level1-cleared.png');

  // Level 1 is won by touch alone.
  const storesBeforeWin = await storesSettled();
  for (let attempt = 0; attempt < 12 && (await status()).state === 'Playing'; attempt++) {
    const ready = await waitFor(() => { const s = JSON.parse(Module.ccall('ballfall_status', 'string'));
                                        return s.ready || s.state !== 'Playing'; }, 'the next ball');
    if (!ready || (await status()).state !== 'Playing') break;
    await dragAndRelease(...aimFrom, ...aimTo);
    await waitFrames(10);
  }
  check(await waitForState('LevelWon'), 'level 1 is won by touch');
  check(await waitFor(() => window.wakeLocks.held === 0, 'the wake lock released'), 'the level ends and the screen may sleep');
  check(await waitFor(() => window.persistAsks === 1, 'lasting storage asked for'),
        'a won level asks the browser to keep the saved game');
  await screenshot('level1-won.png');

  // The progress reached IndexedDB: a reload opens at level 2, with the name and the board kept.
  check(await storedAfter(storesBeforeWin), 'the saved progress is stored in IndexedDB');
  await page.reload();
  check(await waitForState('MainMenu', 's.level === 2'), 'a reload opens at level 2');
  const name = await page.evaluate(() => {
    try { return JSON.parse(FS.readFile('/data/prefs.json', { encoding: 'utf8' })).keys.username.string; } catch (e) { return `none (${e})`; }
  });
  check(name === 'Kim', `after the reload the typed name is kept ("${name}")`);
  const topAfterReload = await boardTop();
  check(topAfterReload === raisedTop, `after the reload the leaderboard write is kept (top score ${topAfterReload})`);
  await tapPlay(page);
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
  check(await waitFor(() => Module.webAudio.ctx.state === 'suspended', 'the sound suspended'), 'hidden, the sound is held');
  check(await waitFor(() => window.wakeLocks.held === 0, 'the wake lock released'), 'hidden, the screen may sleep');
  const pausedAt = await status();
  await waitFrames(5);
  const stillPaused = await status();
  check(stillPaused.time === pausedAt.time, 'game time stands still while hidden');
  await setHidden(false);
  check(await waitFor(() => !JSON.parse(Module.ccall('ballfall_status', 'string')).paused, 'the resume'),
        'showing the page resumes the game');
  check(await waitFor(() => Module.webAudio.ctx.state === 'running', 'the sound running'), 'shown again, the sound goes on');
  await touch('touchEnd');
  await waitFrames(20);
  check(await waitFor(() => window.wakeLocks.held === 1, 'the wake lock again'), 'shown again, the screen is kept on');
  const after = await status();
  check(after.shots === shotsBefore && after.time > stillPaused.time,
        `the press held across hide and show fires no shot (shots ${shotsBefore} -> ${after.shots})`);
  await screenshot('level2-resumed.png');
} catch (error) {
  check(false, `the browser test ran to the end (${error.message})`);
}

// Installable: the manifest is read without errors and its icon loads.
try {
  const manifest = await cdp.send('Page.getAppManifest');
  const parsed = JSON.parse(manifest.data || '{}');
  check(manifest.errors.length === 0 && parsed.display && parsed.icons.length > 0,
        `the manifest is valid (${manifest.errors.map((e) => e.message).join('; ') || 'no errors'})`);
  const installability = await cdp.send('Page.getInstallabilityErrors');
  // The test's browser context is a private one, which Chromium never installs from.
  const installErrors = installability.installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito');
  check(installErrors.length === 0, `no installability errors (${installErrors.join(', ') || 'none'})`);
  const icon = parsed.icons.find((i) => i.sizes === '512x512');
  const iconSize = await page.evaluate(async (src) => {
    const image = new Image();
    image.src = src;
    await image.decode();
    return [image.naturalWidth, image.naturalHeight];
  }, icon.src);
  check(iconSize[0] === 512 && iconSize[1] === 512, `the 512 px icon loads (${iconSize.join('x')})`);
} catch (error) {
  check(false, `the manifest was checked (${error.message})`);
}

// Offline after one visit: the page, the game and its data come from the service worker's cache.
try {
  check(await waitFor(() => navigator.serviceWorker.controller !== null, 'the service worker'),
        'the service worker controls the page after one visit');
  await context.setOffline(true);
  await page.reload();
  check(await waitForState('MainMenu', 's.level === 2'), 'offline, a reload opens the start screen at level 2');
  await tapPlay(page);
  check(await waitForState('Playing', 's.level === 2 && s.ready'), 'offline, level 2 starts');
  await dragAndRelease(...aimFrom, ...aimTo);
  check(await waitFor(() => JSON.parse(Module.ccall('ballfall_status', 'string')).shots >= 1, 'the shot'),
        'offline, a shot is played');
  await screenshot('offline-level2.png');
  await context.setOffline(false);
} catch (error) {
  check(false, `offline play was checked (${error.message})`);
}

// A new version on the host: fetched in the background while the old one plays, it takes over
// at the next start, and the saved level is still there.
try {
  const oldVersion = await page.evaluate(() => deployed.version);
  const newVersion = 'f'.repeat(12);
  for (const name of ['index.html', 'sw.js']) {
    const file = path.join(siteDir, name);
    fs.writeFileSync(file, fs.readFileSync(file, 'utf8').replaceAll(oldVersion, newVersion));
    fs.writeFileSync(file + '.br', zlib.brotliCompressSync(fs.readFileSync(file)));
    fs.writeFileSync(file + '.gz', zlib.gzipSync(fs.readFileSync(file)));
  }
  await page.reload();
  check(await waitForState('MainMenu', 's.level === 2'), 'the old version still starts while the new one arrives');
  check(await page.evaluate(() => deployed.version) === oldVersion, 'the start after the update is the old version');
  const waiting = await page.evaluate(async (timeout) => {
    const registration = await navigator.serviceWorker.getRegistration();
    for (const until = Date.now() + timeout; !registration.waiting && Date.now() < until;)
      await new Promise((resolve) => setTimeout(resolve, 100));
    return registration.waiting !== null && registration.active !== null;
  }, kStateTimeoutMs);
  check(waiting, 'the new version is fetched in the background and waits');
  await page.reload();
  check(await waitForState('MainMenu', 's.level === 2'), 'at the next start the saved level is kept (level 2)');
  const started = await page.evaluate(() => deployed.version);
  check(started === newVersion, `the next start is the new version (${started})`);
} catch (error) {
  check(false, `the update was checked (${error.message})`);
}

// Where the file system's entry points cannot be watched, the data folder is looked through every
// frame instead: a change is still stored.
try {
  const unwatched = await (await browser.newContext(phone)).newPage();
  await unwatched.addInitScript(() => {
    let fs;
    Object.defineProperty(window, 'FS', { configurable: true, get: () => fs,
                                          set: (value) => { delete value.msync; fs = value; } });
  });
  const unwatchedLog = [];
  unwatched.on('console', (message) => unwatchedLog.push(message.text()));
  await unwatched.goto(url);
  await unwatched.waitForFunction(() => window.Module && Module.calledRun && Module._ballfall_status &&
    JSON.parse(Module.ccall('ballfall_status', 'string')).state === 'MainMenu', null,
    { timeout: kLoadTimeoutMs, polling: 100 });
  const stores = await storesSettled(unwatched);
  // The look tells times to the second: the write comes in a second after the start's copy.
  await unwatched.waitForTimeout(1100);
  const top = await boardTop(3, unwatched);
  check(unwatchedLog.filter((line) => line.includes('cannot tell of changes')).length === 1 &&
        top > 0 && await storedAfter(stores, unwatched),
        'without a watch on the file system, one line says so and a leaderboard write is still stored');
  await unwatched.context().close();
} catch (error) {
  check(false, `the data folder without a watch was checked (${error.message})`);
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

// A Japanese phone held sideways: the game fetches the Japanese faces once (never the Korean or
// Chinese ones) and shows a card in Japanese asking to turn the phone upright.
try {
  const japan = await browser.newContext({ ...phone, viewport: { width: 844, height: 390 },
                                           screen: { width: 844, height: 390 }, locale: 'ja-JP' });
  const sideways = await japan.newPage();
  const fonts = [], japanLog = [];
  sideways.on('console', (message) => japanLog.push(message.text()));
  // Counted where they arrive: the server (the page or its service worker may ask).
  server.on('request', (request) => {
    if (request.url.startsWith('/fonts/')) fonts.push(path.basename(request.url));
  });
  const startScreen = () => sideways.waitForFunction(() => window.Module && Module.calledRun && Module._ballfall_status &&
    JSON.parse(Module.ccall('ballfall_status', 'string')).state === 'MainMenu', null,
    { timeout: kLoadTimeoutMs, polling: 100 });
  await sideways.goto(url);
  await startScreen();
  const firstFonts = [...fonts];
  check(firstFonts.length === 2 && firstFonts.every((name) => /^NotoSansCJK-(Regular|Bold)\.ja\./.test(name)),
        `a Japanese player fetches the Japanese faces only (${firstFonts.join(', ')})`);
  check(!japanLog.some((line) => /no face draws/.test(line)), 'and every Japanese character has a glyph');
  await sideways.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: kStateTimeoutMs });
  const kept = await sideways.evaluate(async () => {
    for (let i = 0; i < 100; i++) {
      const names = [];
      for (const name of await caches.keys())
        for (const request of await (await caches.open(name)).keys()) names.push(request.url);
      const faces = names.filter((url) => /NotoSansCJK-(Regular|Bold)\.ja\./.test(url));
      if (faces.length === 2) return faces.length;
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    return 0;
  });
  check(kept === 2, 'the service worker keeps both Japanese faces for offline starts');
  await sideways.reload();
  await startScreen();
  check(fonts.length === firstFonts.length, `the next start fetches no face again (${fonts.length - firstFonts.length} fetched)`);
  await sideways.waitForTimeout(3000);
  const card = await sideways.locator('#turn-text').textContent();
  check(await sideways.locator('#turn').isVisible() && card === 'スマホを縦向きにしてプレイしてください',
        `in landscape the "turn your phone" card shows, in Japanese ("${card}")`);
  await sideways.screenshot({ path: path.join(shotsDir, 'landscape-ja.png'), scale: 'css' });
  await sideways.close();
} catch (error) {
  check(false, `the page held sideways was checked (${error.message})`);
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
fs.rmSync(siteDir, { recursive: true, force: true });
console.log(failures ? `${failures} check(s) failed` : 'all browser checks passed');
process.exit(failures ? 1 : 0);
