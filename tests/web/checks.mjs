// What the browser tests print and how they end: one line per check, exit 0 passed, 1 failed, 77 skipped.
import { findChromium } from './browser.mjs';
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

// A failed check's line (or an unexpected error with its stack) and the page's last console lines.
export function reportFailure(error, consoleLog) {
  console.log(`FAIL: ${error.message}`);
  if (!(error instanceof CheckFailed) && error.stack) console.log(error.stack);
  for (const line of consoleLog?.lines.slice(-20) ?? []) console.log(`  [${line.level}] ${line.text}`);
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
