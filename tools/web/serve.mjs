// Serves the browser build's folder over HTTP the way a good static host does:
//   node tools/web/serve.mjs DIR [PORT] [HOST] [--https CERT KEY]
// It sends a file's brotli or gzip twin (FILE.br, FILE.gz beside it) when the browser accepts it,
// a strong ETag per answer and 304 to a matching If-None-Match, a year's immutable cache for
// file names that carry a content hash and `no-cache` for everything else (the page, the service
// worker, the manifest). Prints the addresses to open (this machine, and every network address
// for a phone).
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import https from 'node:https';
import os from 'node:os';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.ico': 'image/x-icon',
  '.ttf': 'font/ttf', '.ttc': 'font/collection', '.otf': 'font/otf', '.ogg': 'audio/ogg',
};
// tools/web/deploy.mjs names: NAME.<12 hex digits>.EXT
const kHashedName = /\.[0-9a-f]{12}\.[a-z0-9]+$/;
export const kLongCache = 'public, max-age=31536000, immutable';

// The encodings the browser takes, in our order of preference (q=0 refuses one).
function accepted(header = '') {
  const offered = new Map();
  for (const part of header.split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name) offered.set(name, q ? Number(q.slice(2)) : 1);
  }
  const takes = (name) => (offered.has(name) ? offered.get(name) > 0 : (offered.get('*') || 0) > 0);
  return [['br', '.br'], ['gzip', '.gz']].filter(([name]) => takes(name));
}

// Strong validators: the bytes' hash, remembered while the file's size and time stay the same.
const tags = new Map();
function etagOf(file, info) {
  const key = `${file}:${info.size}:${info.mtimeMs}`;
  if (!tags.has(key)) tags.set(key, '"' + crypto.createHash('sha256').update(fs.readFileSync(file)).digest('base64url').slice(0, 27) + '"');
  return tags.get(key);
}

function matches(ifNoneMatch, etag) {
  return ifNoneMatch.split(',').map((t) => t.trim().replace(/^W\//, '')).some((t) => t === etag || t === '*');
}

function handler(root) {
  return (request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let relative;
    try {
      const url = new URL(request.url, 'http://localhost');
      relative = decodeURIComponent(url.pathname.endsWith('/') ? url.pathname + 'index.html' : url.pathname);
    } catch {
      relative = null;
    }
    if (!relative || relative.includes('\0')) {
      response.writeHead(400).end();
      return;
    }
    const file = path.resolve(root, '.' + relative);
    // Only files inside the folder, never a path that climbs out of it.
    if (file !== root && !file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.stat(file, (error, info) => {
      if (error || !info.isFile()) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      let sent = file, sentInfo = info, encoding = null;
      for (const [name, suffix] of accepted(request.headers['accept-encoding'])) {
        try {
          const twin = fs.statSync(file + suffix);
          if (twin.isFile()) {
            [sent, sentInfo, encoding] = [file + suffix, twin, name];
            break;
          }
        } catch { /* no twin in this encoding */ }
      }
      const etag = etagOf(sent, sentInfo);
      const headers = {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': kHashedName.test(file) ? kLongCache : 'no-cache',
        ETag: etag,
        Vary: 'Accept-Encoding',
        'X-Content-Type-Options': 'nosniff',
      };
      if (path.basename(file) === 'sw.js') headers['Service-Worker-Allowed'] = '/';
      if (matches(request.headers['if-none-match'] || '', etag)) {
        response.writeHead(304, headers).end();
        return;
      }
      if (encoding) headers['Content-Encoding'] = encoding;
      headers['Content-Length'] = sentInfo.size;
      response.writeHead(200, headers);
      if (request.method === 'HEAD') response.end();
      else fs.createReadStream(sent).pipe(response);
    });
  };
}

// An HTTPS server when `tls` holds { cert, key } (PEM text), else HTTP.
export function serve(folder, port = 0, host = '127.0.0.1', tls = null) {
  const root = path.resolve(folder);
  const server = tls ? https.createServer(tls, handler(root)) : http.createServer(handler(root));
  return new Promise((resolve) => server.listen(port, host, () => resolve(server)));
}

function networkAddresses() {
  return Object.values(os.networkInterfaces()).flat()
    .filter((a) => a && a.family === 'IPv4' && !a.internal).map((a) => a.address);
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  let tls = null;
  const at = args.indexOf('--https');
  if (at >= 0) {
    const [cert, key] = args.splice(at, 3).slice(1);
    tls = { cert: fs.readFileSync(cert), key: fs.readFileSync(key) };
  }
  const [folder = '.', port = '8080', host = '0.0.0.0'] = args;
  const server = await serve(folder, Number(port), host, tls);
  const { port: bound } = server.address();
  const scheme = tls ? 'https' : 'http';
  console.log(`Ballfall is served from ${path.resolve(folder)}`);
  console.log(`  on this machine:  ${scheme}://127.0.0.1:${bound}/`);
  if (host === '0.0.0.0')
    for (const address of networkAddresses())
      console.log(`  on a phone on the same network:  ${scheme}://${address}:${bound}/`);
  console.log('Stop with Ctrl+C.');
}
