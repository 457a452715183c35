// Turns the browser build's output into a folder any static host serves as it is:
//   node tools/web/deploy.mjs BUILD_WEB_APP_DIR OUT_DIR
// The game's files get their content's hash in their names (a host may cache them for a year);
// the page, the service worker, the manifest and the favicon keep fixed names. Every file has
// its brotli (.br) and gzip (.gz) twin beside it. The icons are drawn here from the balls' art.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

import { decodePng, encodePng } from './png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const [appDir, outDir] = process.argv.slice(2).map((p) => path.resolve(p));
if (!appDir || !outDir) {
  console.error('usage: node tools/web/deploy.mjs BUILD_WEB_APP_DIR OUT_DIR');
  process.exit(2);
}
const kBackground = '#101426';

const hashOf = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 12);
const hashedName = (name, bytes) => {
  const ext = path.extname(name);
  return `${path.basename(name, ext)}.${hashOf(bytes)}${ext}`;
};

// The icon: a little heap of the game's balls, in the colours of the balls' own icons, on the
// page's background, kept inside the middle 80% so a round or squircle mask never cuts a ball.
function drawIcon(size, colours) {
  const kSamples = 3;
  const pixels = new Uint8Array(size * size * 4);
  const bg = [0x10, 0x14, 0x26];
  // Three rows of touching balls, centred; the farthest edge is 3.65 radii from the middle.
  const r = 0.105, rise = r * Math.sqrt(3);
  const rows = [[0.5 - 2 * r, 0.5, 0.5 + 2 * r], [0.5 - r, 0.5 + r], [0.5]];
  const balls = [];
  rows.forEach((xs, row) => xs.forEach((x) => balls.push({ x, y: 0.5 + rise - row * rise })));
  balls.forEach((ball, i) => { ball.colour = colours[i % colours.length]; });
  for (let py = 0; py < size; py++) {
    for (let px = 0; px < size; px++) {
      const sum = [0, 0, 0];
      for (let sy = 0; sy < kSamples; sy++) {
        for (let sx = 0; sx < kSamples; sx++) {
          const x = (px + (sx + 0.5) / kSamples) / size, y = (py + (sy + 0.5) / kSamples) / size;
          let colour = bg;
          for (const ball of balls) {
            const dx = (x - ball.x) / r, dy = (y - ball.y) / r, d2 = dx * dx + dy * dy;
            if (d2 > 1) continue;
            // Lit from the upper left, with a soft highlight.
            const dz = Math.sqrt(1 - d2);
            const light = Math.max(0, (-dx * 0.45 - dy * 0.55 + dz * 0.7));
            const shine = Math.pow(Math.max(0, 1 - Math.hypot(dx + 0.38, dy + 0.42) / 0.45), 2);
            colour = ball.colour.map((c) => Math.min(255, c * (0.45 + 0.65 * light) + 255 * 0.6 * shine));
          }
          colour.forEach((c, k) => { sum[k] += c; });
        }
      }
      const at = (py * size + px) * 4;
      sum.forEach((c, k) => { pixels[at + k] = Math.round(c / (kSamples * kSamples)); });
      pixels[at + 3] = 255;
    }
  }
  return encodePng({ width: size, height: size, pixels });
}

// A favicon.ico holding one PNG image.
function icoOf(png, size) {
  const head = Buffer.alloc(22);
  head.writeUInt16LE(0, 0);
  head.writeUInt16LE(1, 2);
  head.writeUInt16LE(1, 4);
  head.writeUInt8(size % 256, 6);
  head.writeUInt8(size % 256, 7);
  head.writeUInt16LE(1, 10);
  head.writeUInt16LE(32, 12);
  head.writeUInt32LE(png.length, 14);
  head.writeUInt32LE(22, 18);
  return Buffer.concat([head, png]);
}

// The middle pixel of each ball's icon is its colour.
const ballColours = ['yellow', 'pink', 'blue', 'green', 'purple', 'yellow'].map((name) => {
  const { width, height, pixels } = decodePng(fs.readFileSync(path.join(root, 'content/balls/icons', `${name}.png`)));
  const at = ((height >> 1) * width + (width >> 1)) * 4;
  return [pixels[at], pixels[at + 1], pixels[at + 2]];
});
// Bottom row purple, yellow, blue; then pink, green; yellow on top.
const iconColours = [ballColours[4], ballColours[0], ballColours[2], ballColours[1], ballColours[3], ballColours[5]];

fs.rmSync(outDir, { recursive: true, force: true });
fs.mkdirSync(outDir, { recursive: true });
const written = [];
const write = (name, bytes) => {
  fs.mkdirSync(path.dirname(path.join(outDir, name)), { recursive: true });
  fs.writeFileSync(path.join(outDir, name), bytes);
  written.push(name);
  return name;
};

// The game's files under their hashed names: what the page asks for -> what the host has.
const files = {};
for (const name of ['ballfall.js', 'ballfall.wasm', 'ballfall.data']) {
  const bytes = fs.readFileSync(path.join(appDir, name));
  files[name] = write(hashedName(name, bytes), bytes);
}
// Faces fetched only by a player whose language needs them.
const onDemand = {};
const lazyDir = path.join(appDir, 'fonts/on-demand');
if (fs.existsSync(lazyDir)) {
  for (const name of fs.readdirSync(lazyDir).sort()) {
    const bytes = fs.readFileSync(path.join(lazyDir, name));
    onDemand[name] = write('fonts/' + hashedName(name, bytes), bytes);
  }
}
const icon192 = drawIcon(192, iconColours), icon512 = drawIcon(512, iconColours);
const icons = { 192: write(hashedName('icon-192.png', icon192), icon192),
                512: write(hashedName('icon-512.png', icon512), icon512) };
write('favicon.ico', icoOf(drawIcon(48, iconColours), 48));

write('manifest.webmanifest', JSON.stringify({
  id: './',
  name: 'Ballfall',
  short_name: 'Ballfall',
  description: 'Shoot balls into the falling heap and clear it, one chain at a time.',
  start_url: './',
  scope: './',
  display: 'fullscreen',
  orientation: 'portrait',
  theme_color: kBackground,
  background_color: kBackground,
  icons: [
    { src: icons[192], sizes: '192x192', type: 'image/png', purpose: 'any' },
    { src: icons[512], sizes: '512x512', type: 'image/png', purpose: 'any' },
    { src: icons[512], sizes: '512x512', type: 'image/png', purpose: 'maskable' },
  ],
}, null, 2) + '\n');

// What every start needs, kept by the service worker at install; the big icons only matter to
// the installer, and are kept when first asked for.
const shell = [...Object.values(files), 'manifest.webmanifest', 'favicon.ico'];
// The version: every file written so far, and the page and worker they go with.
const version = hashOf(Buffer.concat([...written.map((name) => fs.readFileSync(path.join(outDir, name))),
                                      fs.readFileSync(path.join(appDir, 'index.html')),
                                      fs.readFileSync(path.join(root, 'app/web/sw.js'))]));

// The page: the hashed names, the manifest and icons, and the version it belongs to.
let page = fs.readFileSync(path.join(appDir, 'index.html'), 'utf8');
const head = [
  '<link rel="manifest" href="manifest.webmanifest">',
  `<link rel="icon" href="favicon.ico" sizes="48x48">`,
  `<link rel="icon" href="${icons[192]}" type="image/png" sizes="192x192">`,
  `<link rel="apple-touch-icon" href="${icons[192]}">`,
  `<link rel="preload" href="${files['ballfall.wasm']}" as="fetch" crossorigin>`,
  `<link rel="preload" href="${files['ballfall.data']}" as="fetch" crossorigin>`,
].join('\n');
const deployed = { version, files, fonts: onDemand, serviceWorker: 'sw.js' };
const marker = 'const deployed = null;';
if (!page.includes('<!--deploy:head-->') || !page.includes(marker)) throw new Error('the page has no deploy markers');
page = page.replace('<!--deploy:head-->', head).replace(marker, `const deployed = ${JSON.stringify(deployed)};`);
write('index.html', page);

const worker = `const BALLFALL = ${JSON.stringify({ version, page: 'index.html', shell, onDemand: Object.values(onDemand) })};\n` +
               fs.readFileSync(path.join(root, 'app/web/sw.js'), 'utf8');
write('sw.js', worker);

// The compressed twins, beside each file.
let total = 0, br = 0;
for (const name of written) {
  const bytes = fs.readFileSync(path.join(outDir, name));
  const brotli = zlib.brotliCompressSync(bytes, {
    params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
              [zlib.constants.BROTLI_PARAM_LGWIN]: 24 } });
  fs.writeFileSync(path.join(outDir, name + '.br'), brotli);
  fs.writeFileSync(path.join(outDir, name + '.gz'), zlib.gzipSync(bytes, { level: 9 }));
  total += bytes.length;
  br += brotli.length;
}
console.log(`deployable folder ${outDir}: ${written.length} files, ${(total / 1024).toFixed(0)} KB, ` +
            `${(br / 1024).toFixed(0)} KB with brotli (version ${version})`);
