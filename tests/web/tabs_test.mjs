// Two visible tabs of the game: one plays, the other says so with a button to play there; pressing it
// makes the first save and stop, and the second goes on from that save. Nothing is lost either way.
//
//   node tabs_test.mjs --site DIR --save-tool PATH
//
// Exit codes: 0 passed, 1 failed, 77 skipped (no Chromium, outside CI).
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { VIEWPORT, collectConsole, fitTab, openTab, serveFolder, touchDrag, waitForPage } from './browser.mjs';
import { check, requireChromium, runBrowserTest, testArguments } from './checks.mjs';
import { runSaveTool, samePlace, savedPosition, showPosition } from './save_tool.mjs';
import { FIRST_TOWN_FRAME, TOWN_TIMEOUT_MS, loadTown, readSave, seedSave, waitForFrames } from './town_page.mjs';

const values = testArguments('tabs_test.mjs', { 'save-tool': { type: 'string' } }, ' --save-tool PATH');
const saveTool = values['save-tool'];
const chromium = requireChromium();

// What the tab's notice of another tab says, or null when it shows none.
const notice = (page) =>
  page.evaluate(() => {
    const cover = document.getElementById('elsewhere');
    return cover && !cover.hidden ? cover.querySelector('p').textContent : null;
  });

const work = mkdtempSync(path.join(os.tmpdir(), 'tokentown-tabs-'));
const site = await serveFolder(values.site);
const logs = [];
const cleanup = async () => {
  await site.close();
  rmSync(work, { recursive: true, force: true });
};
await runBrowserTest(chromium, { consoleLogs: () => logs, cleanup }, async (browser) => {
  const first = await openTab(browser, { reuse: true });
  const firstLog = collectConsole(first);
  logs.push(firstLog);
  const newGame = path.join(work, 'new-game.dat');
  runSaveTool(saveTool, ['new', newGame, 'FinishedTutorial']);
  await seedSave(first, site.url, readFileSync(newGame));
  await loadTown(first, firstLog, site.url);

  // In a window of its own, so that both tabs are on screen (a tab behind another is hidden).
  const client = await browser.target().createCDPSession();
  await client.send('Target.createTarget', { url: 'about:blank', newWindow: true });
  await client.detach();
  const target = await browser.waitForTarget((candidate) => candidate.type() === 'page' && candidate.url() === 'about:blank');
  const second = await target.page();
  await fitTab(second);
  const secondLog = collectConsole(second);
  logs.push(secondLog);
  await second.goto(site.url, { waitUntil: 'load' });
  const said = await waitForPage(second, () => document.getElementById('elsewhere')?.querySelector('p')?.textContent,
    undefined, 30_000, "the second tab's notice");
  check(/open in another tab/.test(said), `the second tab says so: "${said}"`);
  const visibility = await Promise.all([first, second].map((page) => page.evaluate(() => document.visibilityState)));
  check(visibility.every((state) => state === 'visible'), `both tabs are visible (${visibility.join(', ')})`);
  // The first tab plays on meanwhile: a walk there is what the second must find.
  await waitForFrames(first, 10);
  const centre = { x: VIEWPORT.width / 2, y: VIEWPORT.height / 2 };
  await touchDrag(first, centre, { x: centre.x, y: centre.y + VIEWPORT.height / 4 }, 1200);
  await waitForFrames(first, 10);
  check(!secondLog.lines.some((line) => FIRST_TOWN_FRAME.test(line.text)) &&
    (await second.evaluate(() => window.tokentown?.ready !== true)), 'the second tab has not started the game');

  await second.click('#elsewhere button');
  await secondLog.waitForLine(FIRST_TOWN_FRAME, TOWN_TIMEOUT_MS);
  await waitForPage(second, () => window.tokentown?.ready === true, undefined, TOWN_TIMEOUT_MS, 'the second tab ready');
  const gaveWay = await notice(first);
  check(/playing in another tab/.test(gaveWay ?? ''), `the first tab says the game plays elsewhere: "${gaveWay}"`);
  const firstFrames = await first.evaluate(() => window.tokentown.frameCount);
  await waitForFrames(second, 30);
  check((await first.evaluate(() => window.tokentown.frameCount)) === firstFrames, 'the first tab stopped playing');

  const handedFile = path.join(work, 'handed.dat');
  writeFileSync(handedFile, await readSave(first));
  const handed = savedPosition(saveTool, handedFile);
  const takenFile = path.join(work, 'taken.dat');
  writeFileSync(takenFile, await readSave(second));
  const taken = savedPosition(saveTool, takenFile);
  check(!samePlace(handed, savedPosition(saveTool, newGame)), `the first tab saved its walk, ${showPosition(handed)}`);
  check(samePlace(taken, handed), `the second tab goes on from the first one's save, ${showPosition(taken)}`,
    `expected ${showPosition(handed)}`);

  // And back: the first tab's button takes the game again, from the second tab's save.
  await first.click('#elsewhere button');
  await waitForPage(first, () => window.tokentown?.ready === true, undefined, TOWN_TIMEOUT_MS, 'the first tab ready again');
  const said2 = await waitForPage(second, () => {
    const cover = document.getElementById('elsewhere');
    return cover && !cover.hidden && cover.querySelector('p').textContent;
  }, undefined, 30_000, "the second tab's notice");
  check(/playing in another tab/.test(said2), `the second tab gave the game back: "${said2}"`);
  for (const log of logs) {
    const errors = log.errors();
    check(errors.length === 0, 'no error logged', errors.map((line) => line.text).join(' | '));
  }
});
