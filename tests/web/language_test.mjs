// The web build plays in the browser's language: Chromium started with --lang=fr gives the page
// navigator.languages in French and the game logs "Language: fr"; a page whose languages are a dialect
// the game has no table for, then German, plays in German; one with none of the game's, in English.
//
//   node language_test.mjs --site DIR
//
// Exit codes: 0 passed, 1 failed, 77 skipped (no Chromium; under CI=true that fails instead).


import { collectConsole, openTab, serveFolder } from './browser.mjs';
import { check, requireChromium, runBrowserTest, testArguments } from './checks.mjs';
import { loadTown } from './town_page.mjs';

const LANGUAGE = /\[info\] Language: (\S+)/;
const LINE_TIMEOUT_MS = 180_000;

const values = testArguments('language_test.mjs');
const chromium = requireChromium();

// The languages the game said it plays in, once the page has started it.
async function languagesLogged(page, consoleLog, since) {
  await consoleLog.waitForLine(LANGUAGE, LINE_TIMEOUT_MS, since);
  return consoleLog.lines.slice(since).filter((line) => LANGUAGE.test(line.text)).map((line) => LANGUAGE.exec(line.text)[1]);
}

const site = await serveFolder(values.site);
// Chromium on Linux takes its languages from the environment and leaves --lang to the other systems:
// both, so the browser is French wherever it runs.
let consoleLog = null;
const french = { args: ['--lang=fr', '--accept-lang=fr'], env: { LANGUAGE: 'fr', LANG: 'fr_FR.UTF-8' } };
await runBrowserTest(chromium, { ...french, consoleLogs: () => consoleLog, cleanup: () => site.close() }, async (browser) => {
  const page = await openTab(browser, { reuse: true });
  consoleLog = collectConsole(page);
  await loadTown(page, consoleLog, site.url);
  const browserLanguages = await page.evaluate(() => [...navigator.languages]);
  check(browserLanguages[0]?.startsWith('fr'), 'Chromium with --lang=fr lists French first', browserLanguages.join(', '));
  const said = await languagesLogged(page, consoleLog, 0);
  check(said.length === 1 && said[0] === 'fr', 'the game says "Language: fr", once', said.join(', ') || 'nothing said');

  const errors = consoleLog.lines.filter((line) => line.level === 'error' || line.level === 'pageerror');
  check(errors.length === 0, 'no error logged', errors.map((line) => line.text).join(' | '));
  // One tab of the game plays at a time: this one goes before the next one opens.
  await page.close();

  // The first of the browser's languages that the game has is the one it plays in.
  for (const [languages, expected] of [[['gsw-CH', 'de-CH', 'en'], 'de'], [['eo', 'tlh'], 'en']]) {
    const other = await openTab(browser);
    const otherLog = collectConsole(other);
    await other.evaluateOnNewDocument((list) => {
      Object.defineProperty(navigator, 'languages', { get: () => list });
      Object.defineProperty(navigator, 'language', { get: () => list[0] });
    }, languages);
    await other.goto(site.url, { waitUntil: 'load' });
    const otherSaid = await languagesLogged(other, otherLog, 0);
    check(otherSaid[0] === expected, `a browser asking for ${languages.join(', ')} plays in "${expected}"`,
      otherSaid.join(', ') || 'nothing said');
    const otherErrors = otherLog.lines.filter((line) => line.level === 'error' || line.level === 'pageerror');
    check(otherErrors.length === 0, 'no error logged', otherErrors.map((line) => line.text).join(' | '));
    await other.close();
  }
});
