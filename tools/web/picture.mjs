// A phone-size picture of a level in the browser build, as a player first sees it:
//   node tools/web/picture.mjs LEVEL OUT.png [BUILD_WEB_DEPLOY_DIR [FLAGS...]]
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from '../../tests/web/node_modules/playwright-core/index.mjs';

import { browserExecutable, launchArgs, phone, tapPlay } from '../../tests/web/phone.mjs';
import { serve } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
// More flags for the game may follow the app folder, e.g. '--lang ja'.
const [level = '1', out = 'level.png', appDir = path.join(here, '../../build-web/deploy'), ...flags] =
  process.argv.slice(2);

const server = await serve(appDir);
const browser = await chromium.launch({ executablePath: browserExecutable(), args: launchArgs });
const page = await (await browser.newContext(phone)).newPage();
const until = (body) => page.waitForFunction(new Function(
  `if (!window.Module || !Module.calledRun || !Module._ballfall_status) return false;
   const s = JSON.parse(Module.ccall('ballfall_status', 'string')); return ${body};`),
  null, { timeout: 180000, polling: 100 });
await page.goto(`http://127.0.0.1:${server.address().port}/?args=${encodeURIComponent(['--level', level, ...flags].join(' '))}`);
await until("s.state === 'MainMenu'");
await tapPlay(page);
await until(`s.state === 'Playing' && s.ready && s.time > 5`);
await page.screenshot({ path: out, scale: 'css' });
console.log(`picture of level ${level}: ${out}`);
await browser.close();
server.close();
