// The web build played end to end in headless Chromium, as a player on a phone would: the page loads
// and shows the town with the character in the middle, a touch drag walks the character, switching
// away saves the game into the browser's storage, and after a reload the character is where it was.
//
//   node play_test.mjs --site DIR --save-tool PATH --check-tool PATH [--shots DIR]
//
// DIR is the built site (index.html, tokentown.js, .wasm, .data); PATH are tokentown-save (prints a
// save as JSON) and tokentown-screenshot-check (judges a screenshot, as the desktop test does). The
// screenshots are kept in --shots DIR when given. Exit codes: 0 passed, 1 failed, 77 skipped (no
// Chromium).
import { execFileSync } from 'node:child_process';
import { accessSync, constants, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';

import {
  VIEWPORT,
  collectConsole,
  hidePage,
  launchBrowser,
  openTab,
  screenshot,
  serveFolder,
  touchDrag,
  webglRenderer,
} from './browser.mjs';
import { CheckFailed, FAIL, PASS, check, pass, requireChromium } from './checks.mjs';
import { runSaveTool, samePlace, savedPosition, showPosition } from './save_tool.mjs';
import { loadTown, readSave, seedSave, syncCount, waitForFrames, waitForSync } from './town_page.mjs';

// The character wears this colour alone, so finding it on screen finds the character.
const MARKER = '#ff5a00';
const DRAG_MS = 1500;

function usage(problem) {
  console.error(`${problem}\nusage: node play_test.mjs --site DIR --save-tool PATH --check-tool PATH [--shots DIR]`);
  process.exit(FAIL);
}

function readOptions() {
  let values;
  try {
    ({ values } = parseArgs({
      options: {
        site: { type: 'string' },
        'save-tool': { type: 'string' },
        'check-tool': { type: 'string' },
        shots: { type: 'string' },
      },
    }));
  } catch (error) {
    usage(error.message);
  }
  if (!values.site || !values['save-tool'] || !values['check-tool']) {
    usage('--site, --save-tool and --check-tool are needed');
  }
  if (!existsSync(path.join(values.site, 'index.html'))) {
    usage(`${values.site} has no index.html: build the web site first`);
  }
  for (const tool of [values['save-tool'], values['check-tool']]) {
    try {
      accessSync(tool, constants.X_OK);
    } catch {
      usage(`${tool} is not an executable program`);
    }
  }
  return values;
}

const indent = (text) => String(text ?? '').trimEnd().replace(/^/gm, '  ') + '\n';

// Runs the screenshot check the desktop test runs: something was drawn, and the character's colour
// fills enough of the middle cell of the picture cut in thirds both ways.
function checkScreenshot(checkTool, file, what) {
  try {
    const output = execFileSync(checkTool, [file, '--marker', MARKER], { encoding: 'utf8' });
    process.stdout.write(indent(output));
    pass(what);
  } catch (error) {
    process.stdout.write(indent(error.stdout) + indent(error.stderr));
    throw new CheckFailed(`${what}: ${checkTool} failed on ${file}`);
  }
}

async function play(options, chromium, work) {
  const shots = options.shots ?? work;
  mkdirSync(shots, { recursive: true });
  const saveTool = options['save-tool'];
  const site = await serveFolder(options.site);
  let consoleLog = null;
  let closeBrowser = async () => {};
  try {
    const { browser, close } = await launchBrowser(chromium);
    closeBrowser = close;
    const page = await openTab(browser, { reuse: true });
    console.log(`${await browser.version()}, WebGL2 on ${await webglRenderer(page)}`);
    console.log(`Serving ${path.resolve(options.site)} at ${site.url}`);
    consoleLog = collectConsole(page);
    const noErrors = (when) => {
      const errors = consoleLog.errors();
      check(errors.length === 0, `no error logged ${when}`, errors.map((line) => line.text).join(' | '));
    };
    // Saves the game the way it is saved on a phone, by switching away; returns the saved position.
    const saveBySwitchingAway = async (name) => {
      const before = await syncCount(page);
      const showPage = await hidePage(page);
      await waitForSync(page, before);
      const file = path.join(work, `${name}.dat`);
      writeFileSync(file, await readSave(page));
      await showPage();
      return savedPosition(saveTool, file);
    };

    // A game past the tutorial, whose first step would lead the character back to the start: the walk
    // and the reload are then the player's own.
    const newGameFile = path.join(work, 'new-game.dat');
    runSaveTool(saveTool, ['new', newGameFile, 'FinishedTutorial']);
    await seedSave(page, site.url, readFileSync(newGameFile));
    const firstFrameMs = await loadTown(page, consoleLog, site.url);
    pass(`the town appeared: first town frame after ${firstFrameMs} ms`);
    // Without a viewport meta tag a phone lays the page out 980 pixels wide and shrinks it to fit.
    const layout = await page.evaluate(() => ({ width: window.innerWidth, height: window.innerHeight }));
    check(
      layout.width === VIEWPORT.width && layout.height === VIEWPORT.height,
      `the page fills the phone's screen at ${layout.width}x${layout.height} CSS pixels`,
      `expected ${VIEWPORT.width}x${VIEWPORT.height}: index.html needs ` +
        '<meta name="viewport" content="width=device-width, initial-scale=1">',
    );
    checkScreenshot(options['check-tool'], await screenshot(page, path.join(shots, 'web-town.png')),
      'the screenshot shows a town with the character in the central third');
    noErrors('while loading');

    const start = await saveBySwitchingAway('start');
    pass(`switching away saved the game to IndexedDB, the character at ${showPosition(start)}`);

    await waitForFrames(page, 10);
    const centre = { x: VIEWPORT.width / 2, y: VIEWPORT.height / 2 };
    await touchDrag(page, centre, { x: centre.x, y: centre.y + VIEWPORT.height / 4 }, DRAG_MS);
    await waitForFrames(page, 10);
    const walked = await saveBySwitchingAway('walked');
    check(
      !samePlace(walked, start),
      `the touch drag walked the character from ${showPosition(start)} to ${showPosition(walked)}`,
    );
    const newGame = savedPosition(saveTool, newGameFile);
    check(!samePlace(walked, newGame), `the walked position ${showPosition(walked)} is not a new game's`,
      `a new game's is ${showPosition(newGame)}`);

    const reloadedMs = await loadTown(page, consoleLog, site.url, { reload: true });
    pass(`the town appeared again after a reload: first town frame after ${reloadedMs} ms`);
    const reloadedFile = path.join(work, 'reloaded.dat');
    writeFileSync(reloadedFile, await readSave(page));
    const reloaded = savedPosition(saveTool, reloadedFile);
    check(samePlace(reloaded, walked), `the save survived the reload in IndexedDB: ${showPosition(reloaded)}`,
      `expected ${showPosition(walked)}`);
    checkScreenshot(options['check-tool'], await screenshot(page, path.join(shots, 'web-town-reloaded.png')),
      'the screenshot after the reload shows the character in the central third');
    // The game saves what it holds in memory: the same place again means it put the character there.
    const resaved = await saveBySwitchingAway('resaved');
    check(
      samePlace(resaved, walked),
      `the reloaded game keeps the character where it was: saved again at ${showPosition(resaved)}`,
      `expected ${showPosition(walked)}`,
    );
    noErrors('during the whole game');
    return PASS;
  } catch (error) {
    console.log(`FAIL: ${error.message}`);
    if (!(error instanceof CheckFailed) && error.stack) console.log(error.stack);
    const tail = consoleLog?.lines.slice(-40) ?? [];
    if (tail.length > 0) {
      console.log(`The page's last ${tail.length} console lines:`);
      for (const line of tail) console.log(`  [${line.level}] ${line.text}`);
    }
    return FAIL;
  } finally {
    await closeBrowser();
    await site.close();
  }
}

const options = readOptions();
const chromium = requireChromium();
const work = mkdtempSync(path.join(os.tmpdir(), 'tokentown-web-'));
let status = FAIL;
try {
  status = await play(options, chromium, work);
} finally {
  rmSync(work, { recursive: true, force: true });
}
process.exit(status);
