// What the page shows around the game: its loading progress counts the game's code and data up to
// 100%, and its cover goes as soon as the game draws its own loading screen (before the town is
// ready); a phone held sideways is asked to turn upright, a desktop window is not.
//
//   node page_cover_test.mjs --site DIR
//
// Exit codes: 0 passed, 1 failed, 77 skipped (no Chromium, outside CI).


import { VIEWPORT, collectConsole, openTab, serveFolder, waitForPage } from './browser.mjs';
import { check, checkNoErrors, requireChromium, runBrowserTest, testArguments } from './checks.mjs';
import { loadTown } from './town_page.mjs';

const values = testArguments('page_cover_test.mjs');
const chromium = requireChromium();

// Records every percentage the cover shows, and what the game had done when the cover went.
function watchCover() {
  window.__cover = { shown: [], removedAt: null };
  const observer = new MutationObserver(() => {
    const text = document.getElementById('loading-text')?.textContent ?? '';
    const percent = /(\d+)%/.exec(text);
    if (percent && window.__cover.shown.at(-1) !== Number(percent[1])) window.__cover.shown.push(Number(percent[1]));
    if (!document.getElementById('loading') && window.__cover.removedAt === null && document.getElementById('frame')) {
      window.__cover.removedAt = { frames: window.tokentown?.frameCount ?? 0, ready: window.tokentown?.ready === true };
    }
  });
  document.addEventListener('DOMContentLoaded', () => {
    observer.observe(document.getElementById('frame'), { childList: true, subtree: true, characterData: true });
  });
}

const turnHintShown = (page) =>
  page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');

const site = await serveFolder(values.site);
let consoleLog = null;
await runBrowserTest(chromium, { consoleLogs: () => consoleLog, cleanup: () => site.close() }, async (browser) => {
  const page = await openTab(browser, { reuse: true });
  await page.evaluateOnNewDocument(watchCover);
  consoleLog = collectConsole(page);
  await loadTown(page, consoleLog, site.url);
  const cover = await page.evaluate(() => window.__cover);
  const rising = cover.shown.every((value, i) => i === 0 || value >= cover.shown[i - 1]);
  check(rising && cover.shown.at(-1) === 100 && cover.shown.length >= 3,
    `the progress rises to 100% (${cover.shown.join(', ')})`);
  check(cover.removedAt !== null && cover.removedAt.frames <= 1 && !cover.removedAt.ready,
    "the cover went at the game's first frame, its own loading screen, before the town was ready",
    JSON.stringify(cover.removedAt));

  const views = [
    { name: 'a phone held upright', viewport: VIEWPORT, hint: false },
    { name: 'a phone held sideways', viewport: { ...VIEWPORT, width: 915, height: 412 }, hint: true },
    { name: 'a desktop window', viewport: { width: 1280, height: 560, deviceScaleFactor: 1, hasTouch: false, isMobile: false }, hint: false },
  ];
  for (const { name, viewport, hint } of views) {
    await page.setViewport(viewport);
    const shown = await waitForPage(page, async () => document.readyState === 'complete', undefined, 10_000, 'layout')
      .then(() => turnHintShown(page));
    check(shown === hint, `${name}: the hint to turn the phone is ${hint ? 'shown' : 'not shown'}`);
  }
  checkNoErrors(consoleLog);
});
