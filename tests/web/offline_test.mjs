// The site as a phone installs and keeps it: the first visit's bytes on the wire (the precompressed
// files sent with Content-Encoding), the web app manifest and its icons, the service worker keeping the
// whole site, and, with the server gone, a reload that plays.
//
//   node offline_test.mjs --site DIR
//
// Exit codes: 0 passed, 1 failed, 77 skipped (no Chromium, outside CI).


import { collectConsole, openTab, serveFolder, waitForPage } from './browser.mjs';
import { check, checkNoErrors, requireChromium, runBrowserTest, testArguments } from './checks.mjs';
import { loadTown, waitForFrames } from './town_page.mjs';

// What a first visit may cost on the wire.
const FIRST_VISIT_MAX_BYTES = 2_000_000;

const values = testArguments('offline_test.mjs');
const chromium = requireChromium();

const answers = [];
const site = await serveFolder(values.site, { onRequest: (answer) => answers.push(answer) });
let serverOpen = true;
let consoleLog = null;
const cleanup = async () => {
  if (serverOpen) await site.close();
};
await runBrowserTest(chromium, { consoleLogs: () => consoleLog, cleanup }, async (browser) => {
  const page = await openTab(browser, { reuse: true });
  consoleLog = collectConsole(page);
  // Bytes as they crossed the network, headers included, for everything the page asked for.
  const client = await page.createCDPSession();
  await client.send('Network.enable');
  let wireBytes = 0;
  client.on('Network.loadingFinished', (event) => {
    wireBytes += event.encodedDataLength;
  });
  await loadTown(page, consoleLog, site.url);
  const firstVisitBytes = wireBytes;
  const sent = (name) => answers.find((answer) => answer.path === `/${name}` && answer.status === 200);
  for (const name of ['tokentown.wasm', 'tokentown.data', 'tokentown.js']) {
    check(sent(name)?.encoding === 'br', `${name} came precompressed (${sent(name)?.encoding ?? 'plain'}, ${sent(name)?.bytes} bytes)`);
  }
  check(firstVisitBytes <= FIRST_VISIT_MAX_BYTES, `the first visit took ${(firstVisitBytes / 1e6).toFixed(2)} MB on the wire`,
    `more than ${FIRST_VISIT_MAX_BYTES / 1e6} MB`);

  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    const response = await fetch(link.href);
    const json = await response.json();
    const icons = await Promise.all(
      json.icons.map(async (icon) => ({ ...icon, ok: (await fetch(new URL(icon.src, link.href))).ok })),
    );
    return { ...json, icons, type: response.headers.get('Content-Type') };
  });
  check(manifest.name === 'Token Town' && manifest.orientation === 'portrait' &&
    ['fullscreen', 'standalone'].includes(manifest.display), `the manifest installs a full-screen portrait game (${manifest.display})`);
  check(['192x192', '512x512'].every((size) => manifest.icons.some((icon) => icon.sizes === size && icon.ok)),
    'its 192 and 512 pixel icons are there');

  // The worker has kept every file of the site.
  await waitForPage(page, () => navigator.serviceWorker?.controller !== null, undefined, 60_000, 'the service worker taking over');
  const kept = await waitForPage(
    page,
    async () => {
      const names = await caches.keys();
      const cache = names.find((name) => name.startsWith('tokentown-'));
      if (!cache) return false;
      const keys = await (await caches.open(cache)).keys();
      const paths = keys.map((request) => new URL(request.url).pathname.slice(1));
      const needed = ['index.html', 'tokentown.js', 'tokentown.wasm', 'tokentown.data', 'manifest.webmanifest'];
      return needed.every((name) => paths.includes(name)) && paths.length;
    },
    undefined,
    60_000,
    'the site kept in the cache',
  );
  check(kept > 0, `the service worker keeps the site (${kept} files)`);

  // No server any more: the page comes from the worker's cache and the game plays.
  await site.close();
  serverOpen = false;
  const offline = await loadTown(page, consoleLog, site.url, { reload: true });
  await waitForFrames(page, 10);
  check(true, `offline, a reload plays: first town frame after ${offline} ms`);
  checkNoErrors(consoleLog);
});
