// The phone the browser test and the web benchmark play on, and how Chromium is started.
import { execFileSync } from 'node:child_process';

export const phone = {
  viewport: { width: 390, height: 844 },
  screen: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
             'Chrome/131.0 Mobile Safari/537.36',
};

// WebGL 2 without a GPU: ANGLE on SwiftShader.
export const launchArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];

// Debian's chromium, wherever the PATH has it.
export function browserExecutable() {
  return process.env.BALLFALL_CHROMIUM ||
         execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

// Taps the Play button under the start screen's map once it is up (it comes a second after the
// start screen), where the game says it is.
export async function tapPlay(page) {
  const at = await (await page.waitForFunction(() => {
    if (!window.Module || !Module._ballfall_locate) return null;
    return JSON.parse(Module.ccall('ballfall_locate', 'string', ['string'], ['PlayPrompt']));
  }, null, { timeout: 120000, polling: 100 })).jsonValue();
  await page.waitForTimeout(300);
  await page.touchscreen.tap(at[0], at[1]);
}
