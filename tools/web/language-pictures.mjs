// The start screen, the settings and a level in the browser build, in one language, on phones
// of three sizes (CSS pixels 360x640, 390x844 and 1080x2340):
//   node tools/web/language-pictures.mjs LANG OUT_PREFIX [BUILD_WEB_APP_DIR]
// writes OUT_PREFIX-WxH-start.png, -settings.png and -play.png.
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from '../../tests/web/node_modules/playwright-core/index.mjs';

import { browserExecutable, launchArgs, phone, tapPlay } from '../../tests/web/phone.mjs';
import { serve } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const [lang = 'en', prefix = 'language', appDir = path.join(here, '../../build-web/app')] =
  process.argv.slice(2);
const sizes = [[360, 640, 2], [390, 844, 3], [1080, 2340, 1]];

const server = await serve(appDir);
const browser = await chromium.launch({ executablePath: browserExecutable(), args: launchArgs });
for (const [width, height, scale] of sizes) {
  const context = await browser.newContext({
    ...phone, viewport: { width, height }, screen: { width, height }, deviceScaleFactor: scale });
  const page = await context.newPage();
  const until = (body) => page.waitForFunction(new Function(
    `if (!window.Module || !Module.calledRun || !Module._ballfall_status) return false;
     const s = JSON.parse(Module.ccall('ballfall_status', 'string')); return ${body};`),
    null, { timeout: 240000, polling: 100 });
  const args = ['--level', '16', '--lang', lang].join(' ');
  await page.goto(`http://127.0.0.1:${server.address().port}/?args=${encodeURIComponent(args)}`);
  await until("s.state === 'MainMenu' && s.time > 2");
  const out = `${prefix}-${width}x${height}`;
  await page.screenshot({ path: `${out}-start.png`, scale: 'css' });
  // The gear in the top right corner; the screens are laid out 1080 units wide.
  const unit = width / 1080;
  await page.touchscreen.tap(width - 96 * unit, 96 * unit);
  await page.waitForTimeout(1500);
  await page.screenshot({ path: `${out}-settings.png`, scale: 'css' });
  await page.touchscreen.tap(width - 140 * unit, height * 0.5 - 610 * unit);  // the card's cross
  await page.waitForTimeout(800);
  await tapPlay(page);
  await until("s.state === 'Playing' && s.ready && s.time > 5");
  await page.screenshot({ path: `${out}-play.png`, scale: 'css' });
  console.log(`pictures in ${lang}: ${out}-*.png`);
  await context.close();
}
await browser.close();
server.close();
