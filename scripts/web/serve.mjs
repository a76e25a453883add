// Serves the web build until stopped: node scripts/web/serve.mjs --root DIR [--host ADDR] [--port N]
import { parseArgs } from 'node:util';
import { networkInterfaces } from 'node:os';

import { serveFolder } from './static_server.mjs';

const { values } = parseArgs({
  options: { root: { type: 'string' }, host: { type: 'string', default: '127.0.0.1' }, port: { type: 'string', default: '8080' } },
});
const port = Number(values.port);
if (!values.root || !Number.isInteger(port) || port < 0 || port > 65535) {
  console.error('usage: serve.mjs --root DIR [--host ADDR] [--port N]');
  process.exit(2);
}

const site = await serveFolder(values.root, { host: values.host, port });
console.log(`Token Town is served at ${site.url}`);
if (values.host === '0.0.0.0' || values.host === '::') {
  // Served to the network: the addresses a phone on the same network can open.
  const listening = new URL(site.url).port;
  for (const addresses of Object.values(networkInterfaces())) {
    for (const address of addresses ?? []) {
      if (!address.internal && address.family === 'IPv4') console.log(`  on a phone: http://${address.address}:${listening}/`);
    }
  }
}
console.log('Stop with Ctrl+C.');
const stop = async () => {
  await site.close();
  process.exit(0);
};
process.on('SIGINT', stop);
process.on('SIGTERM', stop);
