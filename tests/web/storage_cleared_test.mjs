// The site's storage cleared while the game runs (the browser's settings, a cleaner, the browser
// itself short of space): the next save is written to it again, with one warning, and a reload goes on
// from there.
//
//   node storage_cleared_test.mjs --site DIR
//
// Exit codes: 0 passed, 1 failed, 77 skipped (no Chromium, outside CI).


import { collectConsole, hidePage, openTab, serveFolder, waitForPage } from './browser.mjs';
import { check, checkNoErrors, requireChromium, runBrowserTest, testArguments } from './checks.mjs';
import { loadTown, readSave, syncCount, waitForSync } from './town_page.mjs';

const CLEARED = /storage for this site was cleared while the game ran/;

const values = testArguments('storage_cleared_test.mjs');
const chromium = requireChromium();

// The save's bytes as IndexedDB holds them (the game's file system's layout), or null. While the
// browser is still closing the connections of a clearing, opening fails: that is asked again.
async function storedSave(page) {
  for (let attempt = 0; ; ++attempt) {
    try {
      return await readStoredSave(page);
    } catch (error) {
      if (attempt >= 50 || !/AbortError|closed/.test(error.message)) throw error;
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
    }
  }
}

const readStoredSave = (page) =>
  page.evaluate(
    () =>
      new Promise((resolve, reject) => {
        const request = indexedDB.open('/persistent');
        request.onerror = () => reject(new Error(String(request.error)));
        request.onsuccess = () => {
          const db = request.result;
          if (!db.objectStoreNames.contains('FILE_DATA')) {
            db.close();
            resolve(null);
            return;
          }
          const get = db.transaction(['FILE_DATA']).objectStore('FILE_DATA').get('/persistent/save.dat');
          get.onsuccess = () => {
            db.close();
            resolve(get.result ? Array.from(get.result.contents) : null);
          };
          get.onerror = () => reject(new Error(String(get.error)));
        };
      }),
  );

const site = await serveFolder(values.site);
let consoleLog = null;
await runBrowserTest(chromium, { consoleLogs: () => consoleLog, cleanup: () => site.close() }, async (browser) => {
  const page = await openTab(browser, { reuse: true });
  consoleLog = collectConsole(page);
  await loadTown(page, consoleLog, site.url);
  await waitForPage(page, async () => window.tokentown.syncCount > 0, undefined, 30_000, 'the first write-through');
  check((await storedSave(page)) !== null, 'the save is in IndexedDB');

  const client = await page.createCDPSession();
  await client.send('Storage.clearDataForOrigin', { origin: new URL(site.url).origin, storageTypes: 'indexeddb' });
  await client.detach();

  // Switching away saves; the write (or one the game started on its own since) finds the storage gone
  // and writes everything again.
  for (let i = 0; i < 2; ++i) {
    const before = await syncCount(page);
    const showPage = await hidePage(page);
    await waitForSync(page, before);
    await showPage();
  }
  // The game may save again meanwhile (it got the focus back): the write that follows brings that too.
  const sameAsHeld = async () => {
    const stored = await storedSave(page);
    const held = Array.from(await readSave(page));
    return stored !== null && stored.length === held.length && stored.every((byte, i) => byte === held[i]);
  };
  const deadline = Date.now() + 30_000;
  let same = await sameAsHeld();
  while (!same && Date.now() < deadline) {
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
    same = await sameAsHeld();
  }
  check(same, 'the save is in IndexedDB again, as the game holds it');
  const warnings = consoleLog.lines.filter((line) => CLEARED.test(line.text));
  check(warnings.length === 1 && warnings[0].level === 'warn', 'the clearing is said once, as a warning',
    warnings.map((line) => `[${line.level}] ${line.text}`).join(' | ') || 'nothing said');
  const refused = consoleLog.lines.filter((line) => /storage refused/.test(line.text));
  check(refused.length === 0, 'no refusal is reported', refused.map((line) => line.text).join(' | '));
  checkNoErrors(consoleLog);
});
