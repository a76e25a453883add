// What the browser tests print and how they end: one line per check, exit 0 passed, 1 failed, 77 skipped.
import { existsSync } from 'node:fs';
import path from 'node:path';
import { parseArgs } from 'node:util';

import { findChromium, launchBrowser } from './browser.mjs';
export const PASS = 0;
export const FAIL = 1;
export const SKIP = 77;

export class CheckFailed extends Error {}

export function pass(what) {
  console.log(`PASS: ${what}`);
}

export function check(ok, what, detail = '') {
  if (!ok) throw new CheckFailed(`${what}${detail ? `: ${detail}` : ''}`);
  pass(what);
}

// A failed check's line (or an unexpected error with its stack) and the last console lines of the page,
// or of each page when given several.
export function reportFailure(error, consoleLogs) {
  console.log(`FAIL: ${error.message}`);
  if (!(error instanceof CheckFailed) && error.stack) console.log(error.stack);
  for (const log of [consoleLogs ?? []].flat()) {
    for (const line of log.lines.slice(-20)) console.log(`  [${line.level}] ${line.text}`);
  }
}

// A browser test's command line: `--site DIR` (a built site) and the `more` options, every one needed
// (`usage` names them); anything missing stops the test with its usage line.
export function testArguments(script, more = {}, usage = '') {
  const { values } = parseArgs({ options: { site: { type: 'string' }, ...more } });
  const missing = !values.site || !existsSync(path.join(values.site, 'index.html')) ||
    Object.keys(more).some((name) => !values[name]);
  if (missing) {
    console.error(`usage: node ${script} --site DIR (a built site)${usage}`);
    process.exit(FAIL);
  }
  return values;
}

// Runs a browser test: `body(browser)` in a Chromium started with `args` and `env`, which then closes,
// `cleanup` after it; the process ends passed when the body returned, failed when it threw, with the
// console lines of `consoleLogs()` (a page's, or several) after the failure.
export async function runBrowserTest(chromium, { args = [], env = {}, consoleLogs = () => null, cleanup = async () => {} }, body) {
  const { browser, close } = await launchBrowser(chromium, args, env);
  let status = FAIL;
  try {
    await body(browser);
    status = PASS;
  } catch (error) {
    reportFailure(error, consoleLogs());
  } finally {
    await close();
    await cleanup();
  }
  process.exit(status);
}

// The page logged no error and threw nothing uncaught (town_page.mjs's collectConsole tells them).
export function checkNoErrors(consoleLog) {
  const errors = consoleLog.errors();
  check(errors.length === 0, 'no error logged', errors.map((line) => line.text).join(' | '));
}

// The Chromium to test with. Without one the test is skipped on a developer's machine, and fails in
// CI (CI=true), where a browser test that never ran must not look like one that passed.
export function requireChromium(find = findChromium) {
  const chromium = find();
  if (chromium) return chromium;
  if (process.env.CI === 'true') {
    console.log('FAIL: no chromium on PATH (Debian package chromium), nor in CHROMIUM, and CI=true');
    process.exit(FAIL);
  }
  console.log('SKIP: no chromium on PATH (Debian package chromium), nor in CHROMIUM');
  process.exit(SKIP);
}
