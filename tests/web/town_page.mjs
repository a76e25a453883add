// What the game's web page offers a test, in one place: the log line of its first town frame, and
// `window.tokentown` (ready, frameCount, syncCount, writesEnded, savePath, readFile, medianFrameMs).
import { waitForPage } from './browser.mjs';

export const FIRST_TOWN_FRAME = /First town frame after (\d+) ms/;
// SwiftShader draws the town on the CPU: a first frame can take a long while on a busy machine.
export const TOWN_TIMEOUT_MS = 120_000;
const SYNC_TIMEOUT_MS = 30_000;

// Navigates (or reloads, with `reload`) and waits for the game's first town frame. Returns the
// milliseconds from page load to that frame, as the game logged them.
export async function loadTown(page, consoleLog, url, { reload = false } = {}) {
  const since = consoleLog.lines.length;
  const options = { waitUntil: 'load', timeout: TOWN_TIMEOUT_MS };
  await (reload ? page.reload(options) : page.goto(url, options));
  const line = await consoleLog.waitForLine(FIRST_TOWN_FRAME, TOWN_TIMEOUT_MS, since);
  await waitForPage(page, () => window.tokentown?.ready === true, undefined, TOWN_TIMEOUT_MS, 'tokentown.ready');
  return Number(FIRST_TOWN_FRAME.exec(line.text)[1]);
}

// Waits until the game has drawn `frames` more frames, so input sent after it reaches a running game.
export async function waitForFrames(page, frames) {
  const from = await page.evaluate(() => window.tokentown.frameCount);
  await waitForPage(
    page,
    (target) => window.tokentown.frameCount >= target,
    from + frames,
    TOWN_TIMEOUT_MS,
    `${frames} more frames`,
  );
}

export const syncCount = (page) => page.evaluate(() => window.tokentown.syncCount);

// Waits for the game's files to have been written to IndexedDB more often than `before` times.
export async function waitForSync(page, before) {
  await waitForPage(
    page,
    (count) => window.tokentown.syncCount > count,
    before,
    SYNC_TIMEOUT_MS,
    'the save reaching IndexedDB (tokentown.syncCount rising)',
  );
}

// The save file's bytes as the game's file system holds them.
export async function readSave(page) {
  const bytes = await page.evaluate(() => Array.from(window.tokentown.readFile(window.tokentown.savePath)));
  return Buffer.from(bytes);
}

// The game's data folder in the page's storage, and its save file there (the game's BrowserStorage).
const STORAGE_DATABASE = '/persistent';
const SAVE_PATH = '/persistent/save.dat';

// Puts a save into the site's storage before the game starts, the way a player's earlier visit leaves
// one. Written from another page of the same site (its favicon), so no game runs to save over it, in the
// layout the game's file system keeps in IndexedDB: one database per mounted folder (version 21), an
// object store FILE_DATA of { timestamp, mode, contents } keyed by the file's path.
export async function seedSave(page, siteUrl, bytes) {
  await page.goto(new URL('favicon.svg', siteUrl).href, { waitUntil: 'load' });
  await page.evaluate(
    (database, savePath, data) =>
      new Promise((resolve, reject) => {
        const request = indexedDB.open(database, 21);
        request.onupgradeneeded = () => {
          const store = request.result.createObjectStore('FILE_DATA');
          store.createIndex('timestamp', 'timestamp', { unique: false });
        };
        request.onerror = () => reject(new Error(`cannot open IndexedDB ${database}: ${request.error}`));
        request.onsuccess = () => {
          const transaction = request.result.transaction(['FILE_DATA'], 'readwrite');
          const entry = { timestamp: new Date(), mode: 0o100644, contents: new Uint8Array(data) };
          transaction.objectStore('FILE_DATA').put(entry, savePath);
          transaction.oncomplete = () => {
            request.result.close();
            resolve();
          };
          transaction.onerror = () => reject(new Error(`cannot write ${savePath}: ${transaction.error}`));
        };
      }),
    STORAGE_DATABASE,
    SAVE_PATH,
    Array.from(bytes),
  );
}
