// The web build's folder served over HTTP with the types browsers insist on (a .wasm must come as
// application/wasm to be compiled while it downloads). For playing on this machine or a phone on the
// same network (scripts/web.sh) and for the browser tests (tests/web/).
//
// The build leaves a .br and a .gz beside each file: the one the browser accepts is sent as it is, with
// Content-Encoding, so nothing is compressed per request. Every answer carries the file's content hash
// as its ETag and asks to be checked again before each use (no-cache): an unchanged file costs a 304,
// and a new build is fetched at once.
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import path from 'node:path';

// What the game's build puts in its folder; anything else is served as bytes.
const MIME_TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.css': 'text/css',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.svg': 'image/svg+xml',
};

// The encodings the build makes, in the order they are preferred.
const ENCODINGS = [
  { name: 'br', suffix: '.br' },
  { name: 'gzip', suffix: '.gz' },
];

// Whether the request's Accept-Encoding takes `name` (a q of 0 refuses it).
function accepts(header, name) {
  for (const part of String(header ?? '').split(',')) {
    const [token, ...params] = part.trim().split(';');
    if (token.trim().toLowerCase() !== name) continue;
    const q = params.map((param) => /^\s*q=([\d.]+)\s*$/.exec(param)).find(Boolean);
    return !q || Number(q[1]) > 0;
  }
  return false;
}

// A file's bytes and hash, read again only when its size or time changes.
const files = new Map();
async function readKnown(file) {
  const info = await stat(file);
  if (!info.isFile()) throw new Error('not a file');
  const known = files.get(file);
  if (known && known.size === info.size && known.mtimeMs === info.mtimeMs) return known;
  const body = await readFile(file);
  const entry = { size: info.size, mtimeMs: info.mtimeMs, body, etag: `"${createHash('sha256').update(body).digest('hex').slice(0, 32)}"` };
  files.set(file, entry);
  return entry;
}

async function readEncoded(file, acceptEncoding) {
  for (const { name, suffix } of ENCODINGS) {
    if (!accepts(acceptEncoding, name)) continue;
    try {
      return { ...(await readKnown(file + suffix)), encoding: name };
    } catch {
      // not made for this file: the next encoding, or the plain one
    }
  }
  return { ...(await readKnown(file)), encoding: null };
}

// Serves DIR's files on HOST (default 127.0.0.1) at PORT (default 0: a free one). Nothing outside DIR
// can be asked for: the request's path is resolved inside DIR and refused when it would leave it.
// `onRequest` (for tests) sees each answer: { path, status, encoding, bytes }.
export async function serveFolder(dir, { host = '127.0.0.1', port = 0, onRequest = null } = {}) {
  const root = path.resolve(dir);
  const server = createServer(async (request, response) => {
    let urlPath;
    try {
      urlPath = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    const file = path.resolve(root, '.' + (urlPath.endsWith('/') ? urlPath + 'index.html' : urlPath));
    if (file !== root && !file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    let found;
    try {
      found = await readEncoded(file, request.headers['accept-encoding']);
    } catch {
      response.writeHead(404).end();
      onRequest?.({ path: urlPath, status: 404, encoding: null, bytes: 0 });
      return;
    }
    const headers = {
      'Content-Type': MIME_TYPES[path.extname(file).toLowerCase()] ?? 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: found.etag,
      Vary: 'Accept-Encoding',
    };
    if (found.encoding) headers['Content-Encoding'] = found.encoding;
    if (request.headers['if-none-match'] === found.etag) {
      response.writeHead(304, headers).end();
      onRequest?.({ path: urlPath, status: 304, encoding: found.encoding, bytes: 0 });
      return;
    }
    headers['Content-Length'] = found.body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : found.body);
    onRequest?.({ path: urlPath, status: 200, encoding: found.encoding, bytes: found.body.length });
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, resolve);
  });
  const address = server.address();
  const shownHost = host.includes(':') ? `[${host}]` : host;
  return {
    url: `http://${shownHost}:${address.port}/`,
    close: () =>
      new Promise((resolve) => {
        server.close(resolve);
        server.closeAllConnections();
      }),
  };
}
