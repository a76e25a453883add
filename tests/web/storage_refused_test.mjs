// The web build in a browser that refuses it storage (a private window, a full disk, a blocked site):
// the game says so once in the console for each thing refused, logs no error, and plays on.
//
//   node storage_refused_test.mjs --site DIR
//
// Exit codes: 0 passed, 1 failed, 77 skipped (no Chromium).


import { collectConsole, hidePage, openTab, serveFolder, waitForPage } from './browser.mjs';
import { check, requireChromium, runBrowserTest, testArguments } from './checks.mjs';
import { loadTown, waitForFrames } from './town_page.mjs';

const REFUSED = /The browser's storage refused to (.*) \(/;

const values = testArguments('storage_refused_test.mjs');
const chromium = requireChromium();

const site = await serveFolder(values.site);
let consoleLog = null;
await runBrowserTest(chromium, { consoleLogs: () => consoleLog, cleanup: () => site.close() }, async (browser) => {
  const page = await openTab(browser, { reuse: true });
  consoleLog = collectConsole(page);
  // Every use of IndexedDB fails, as it does where the browser keeps a site from storing anything.
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', {
      get() {
        throw new DOMException('storage is not allowed for this site', 'SecurityError');
      },
    });
  });
  await loadTown(page, consoleLog, site.url);
  await waitForFrames(page, 30);
  // Hidden, the game saves and tries to keep the save: refused again, and said no more than once.
  for (let i = 0; i < 2; ++i) {
    const before = await page.evaluate(() => window.tokentown.writesEnded);
    const showPage = await hidePage(page);
    await waitForPage(page, (count) => window.tokentown.writesEnded > count, before, 30_000,
      'the write of the save on hiding ending (tokentown.writesEnded rising)');
    await showPage();
    await waitForFrames(page, 10);
  }
  const refusals = consoleLog.lines.filter((line) => REFUSED.test(line.text));
  const kinds = refusals.map((line) => REFUSED.exec(line.text)[1]);
  check(kinds.includes('read the saved game'), 'the refused read of the saved game is said in the console',
    kinds.join(' | ') || 'nothing said');
  check(kinds.includes("keep the game's files"), 'the refused write of the save is said in the console',
    kinds.join(' | ') || 'nothing said');
  check(new Set(kinds).size === kinds.length, 'each refusal is said once', kinds.join(' | '));
  check(refusals.every((line) => line.level === 'warn'), 'the refusals are warnings, not errors');
  const errors = consoleLog.lines.filter((line) => line.level === 'error' || line.level === 'pageerror');
  check(errors.length === 0, 'no error logged', errors.map((line) => line.text).join(' | '));
  check((await page.evaluate(() => window.tokentown.ready)) === true, 'the game plays on without storage');
});
