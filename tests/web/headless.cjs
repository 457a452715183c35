// Runs the wasm game under Node from the build's app folder as the page does for the language
// of --lang: a Chinese, Japanese or Korean run gets that language's fetched faces first.
//   (cd BUILD_WEB/app && node --no-experimental-fetch ../../tests/web/headless.cjs FLAGS...)
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');

const args = process.argv.slice(2);
const at = args.indexOf('--lang');
const code = at >= 0 ? args[at + 1] : null;
const folder = '/usr/share/fonts/truetype/noto';
globalThis.Module = {
  preRun: [() => {
    if (!['ja', 'ko', 'zh-Hans', 'zh-Hant'].includes(code)) return;
    Module.FS_createPath('/', folder.slice(1), true, true);
    for (const weight of ['Regular', 'Bold'])
      Module.FS_createDataFile(folder, `NotoSansCJK-${weight}.ttc`,
                               fs.readFileSync(`fonts/on-demand/NotoSansCJK-${weight}.${code}.ttc`), true, true, true);
  }],
};
// As a script in this context, so that the game's `var Module` is the one above.
const script = path.resolve('ballfall.js');
Object.assign(globalThis, { require, __dirname: path.dirname(script), __filename: script });
vm.runInThisContext(fs.readFileSync(script, 'utf8'), { filename: script });
