// The page closed or reloaded without switching away first, and its IndexedDB write never ending
// before it goes (as happens when a page unloads): the next visit goes on from where the character
// was, with the time it was last seen, so no offline bonus is granted for a reload.
//
//   node close_test.mjs --site DIR --save-tool PATH
//
// Exit codes: 0 passed, 1 failed, 77 skipped (no Chromium, outside CI).
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { VIEWPORT, collectConsole, hidePage, openTab, serveFolder, touchDrag, waitForPage } from './browser.mjs';
import { check, checkNoErrors, requireChromium, runBrowserTest, testArguments } from './checks.mjs';
import { runSaveTool, samePlace, savedPosition, savedState, showPosition } from './save_tool.mjs';
import { loadTown, readSave, seedSave, syncCount, waitForFrames, waitForSync } from './town_page.mjs';

const TAKEN_COPY = /kept when the page last closed is newer/;

const values = testArguments('close_test.mjs', { 'save-tool': { type: 'string' } }, ' --save-tool PATH');
const saveTool = values['save-tool'];
const chromium = requireChromium();

// IndexedDB writes asked for while window.__holdStorageWrites is set never end: the page is gone
// before they would.
function holdStorageWrites() {
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (...args) {
    if (window.__holdStorageWrites) return {};
    return put.apply(this, args);
  };
}

const work = mkdtempSync(path.join(os.tmpdir(), 'tokentown-close-'));
const site = await serveFolder(values.site);
let consoleLog = null;
const cleanup = async () => {
  await site.close();
  rmSync(work, { recursive: true, force: true });
};
await runBrowserTest(chromium, { consoleLogs: () => consoleLog, cleanup }, async (browser) => {
  const openPage = async ({ reuse }) => {
    const target = await openTab(browser, { reuse });
    await target.evaluateOnNewDocument(holdStorageWrites);
    consoleLog = collectConsole(target);
    return target;
  };
  let page = await openPage({ reuse: true });
  const saveFile = async (name) => {
    const file = path.join(work, `${name}.dat`);
    writeFileSync(file, await readSave(page));
    return file;
  };
  const walk = async (dx, dy) => {
    await waitForFrames(page, 10);
    const centre = { x: VIEWPORT.width / 2, y: VIEWPORT.height / 2 };
    await touchDrag(page, centre, { x: centre.x + dx, y: centre.y + dy }, 1200);
    await waitForFrames(page, 10);
  };

  const newGame = path.join(work, 'new-game.dat');
  runSaveTool(saveTool, ['new', newGame, 'FinishedTutorial']);
  await seedSave(page, site.url, readFileSync(newGame));
  await loadTown(page, consoleLog, site.url);
  // The start, saved the ordinary way and in IndexedDB.
  const before = await syncCount(page);
  const showPage = await hidePage(page);
  await waitForSync(page, before);
  await showPage();
  const start = savedPosition(saveTool, await saveFile('start'));

  // Each way of leaving, and the page the game comes back in.
  const leaveAndComeBack = [
    {
      how: 'a reload',
      comeBack: async () => {
        await loadTown(page, consoleLog, site.url, { reload: true });
        return page;
      },
    },
    {
      how: 'the tab closed',
      comeBack: async () => {
        await page.close();
        const next = await openPage({ reuse: false });
        await loadTown(next, consoleLog, site.url);
        return next;
      },
    },
  ];
  let from = start;
  for (const [index, { how, comeBack }] of leaveAndComeBack.entries()) {
    await walk(index === 0 ? 0 : VIEWPORT.width / 4, VIEWPORT.height / 4);
    await page.evaluate(() => {
      window.__holdStorageWrites = true;
    });
    const leftAt = Math.floor(Date.now() / 1000);
    const logBefore = consoleLog;
    const before = consoleLog.lines.length;
    page = await comeBack();
    const since = consoleLog === logBefore ? before : 0;
    const file = await saveFile(`after-${index}`);
    const position = savedPosition(saveTool, file);
    check(!samePlace(position, from), `after ${how} the character is where it walked to, ${showPosition(position)}`,
      `it is back at ${showPosition(from)}`);
    const { lastSeenAt } = savedState(saveTool, file);
    check(lastSeenAt >= leftAt, `after ${how} the player was last seen as the page went (no offline time)`,
      `last seen ${leftAt - lastSeenAt} s before`);
    check(consoleLog.lines.slice(since).some((line) => TAKEN_COPY.test(line.text)),
      `after ${how} the game went on from the copy kept as the page went`);
    from = position;
  }
  // The copy is dropped once IndexedDB has the save again; a later visit reads IndexedDB alone.
  await waitForPage(page, () => !localStorage.getItem('tokentown:/persistent/save.dat'), undefined, 30_000,
    'the copy being dropped');
  checkNoErrors(consoleLog);
});
