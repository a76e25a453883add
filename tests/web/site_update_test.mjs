// A new build of the site reaches a player who keeps the old one: at the next start the browser finds
// the new service worker, which fetches only the files whose content changed, and the start after
// that runs the new build.
//
//   node site_update_test.mjs --site DIR
//
// The site is copied, and the copy changed the way a new build changes it: one file (the favicon)
// different, and the service worker naming its new hash. Exit codes: 0 passed, 1 failed, 77 skipped
// (no Chromium, outside CI).
import { createHash } from 'node:crypto';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { collectConsole, openTab, serveFolder, waitForPage } from './browser.mjs';
import { check, checkNoErrors, requireChromium, runBrowserTest, testArguments } from './checks.mjs';
import { loadTown } from './town_page.mjs';

const CHANGED = 'favicon.svg';
const MARK = '<!-- the next build -->';

const values = testArguments('site_update_test.mjs');
const chromium = requireChromium();

// What the build does for a changed file: its new hash in the worker's list, a new cache name, and no
// stale precompressed copies.
function makeNextBuild(dir) {
  const file = path.join(dir, CHANGED);
  appendFileSync(file, `${MARK}\n`);
  const hash = createHash('sha256').update(readFileSync(file)).digest('hex').slice(0, 16);
  const worker = path.join(dir, 'sw.js');
  const text = readFileSync(worker, 'utf8')
    .replace(new RegExp(`"${CHANGED.replace('.', '\\.')}": "[0-9a-f]+"`), `"${CHANGED}": "${hash}"`)
    .replace(/const CACHE = 'tokentown-[0-9a-f]+'/, "const CACHE = 'tokentown-nextbuild'");
  writeFileSync(worker, text);
  for (const name of [CHANGED, 'sw.js']) {
    for (const suffix of ['.br', '.gz']) rmSync(path.join(dir, name + suffix), { force: true });
  }
}

// The cache the worker in charge uses, and the favicon as the page gets it.
const workerState = (page) =>
  page.evaluate(async (changed) => ({
    caches: await caches.keys(),
    changed: await (await fetch(changed)).text(),
  }), CHANGED);

const work = mkdtempSync(path.join(os.tmpdir(), 'tokentown-update-'));
const dir = path.join(work, 'site');
cpSync(values.site, dir, { recursive: true });
const answers = [];
const site = await serveFolder(dir, { onRequest: (answer) => answers.push(answer) });
let consoleLog = null;
const cleanup = async () => {
  await site.close();
  rmSync(work, { recursive: true, force: true });
};
await runBrowserTest(chromium, { consoleLogs: () => consoleLog, cleanup }, async (browser) => {
  const page = await openTab(browser, { reuse: true });
  consoleLog = collectConsole(page);
  await loadTown(page, consoleLog, site.url);
  await waitForPage(page, async () => navigator.serviceWorker?.controller !== null && (await caches.keys()).length === 1,
    undefined, 60_000, 'the first build kept');
  const first = await workerState(page);

  makeNextBuild(dir);
  answers.length = 0;
  // The next start: the browser looks at the worker again and the new one installs and takes over.
  await loadTown(page, consoleLog, site.url, { reload: true });
  await waitForPage(page, async () => (await caches.keys()).includes('tokentown-nextbuild') &&
    (await caches.keys()).length === 1, undefined, 60_000, 'the new build taking over');
  const fetched = answers.filter((answer) => answer.status === 200).map((answer) => answer.path);
  check(fetched.includes(`/${CHANGED}`) && !fetched.includes('/tokentown.wasm') && !fetched.includes('/tokentown.data'),
    `the new worker fetched the changed file and not the unchanged ones (${fetched.join(', ')})`);

  // The start after it runs the new build.
  await loadTown(page, consoleLog, site.url, { reload: true });
  const next = await workerState(page);
  check(!first.changed.includes(MARK) && next.changed.includes(MARK), 'the next start gets the new build');
  check(first.caches.length === 1 && next.caches.length === 1 && next.caches[0] !== first.caches[0],
    `the old build's cache is gone (${first.caches} → ${next.caches})`);
  checkNoErrors(consoleLog);
});
