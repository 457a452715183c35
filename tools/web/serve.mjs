// Serves the browser build's folder over HTTP: node tools/web/serve.mjs DIR [PORT] [HOST].
// Prints the addresses to open (this machine, and every network address for a phone).
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json',
};

export function serve(folder, port = 0, host = '127.0.0.1') {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    const relative = decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname);
    const file = path.resolve(root, '.' + relative);
    // Only files inside the folder, never a path that climbs out of it.
    if (file !== root && !file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.stat(file, (error, info) => {
      if (error || !info.isFile()) {
        response.writeHead(404).end('not found');
        return;
      }
      response.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Content-Length': info.size,
        'Cache-Control': 'no-cache',
      });
      fs.createReadStream(file).pipe(response);
    });
  });
  return new Promise((resolve) => server.listen(port, host, () => resolve(server)));
}

function networkAddresses() {
  return Object.values(os.networkInterfaces()).flat()
    .filter((a) => a && a.family === 'IPv4' && !a.internal).map((a) => a.address);
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder = '.', port = '8080', host = '0.0.0.0'] = process.argv.slice(2);
  const server = await serve(folder, Number(port), host);
  const { port: bound } = server.address();
  console.log(`Ballfall is served from ${path.resolve(folder)}`);
  console.log(`  on this machine:  http://127.0.0.1:${bound}/`);
  if (host === '0.0.0.0')
    for (const address of networkAddresses())
      console.log(`  on a phone on the same network:  http://${address}:${bound}/`);
  console.log('Stop with Ctrl+C.');
}
