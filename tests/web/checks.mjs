// What the browser tests print and how they end: one line per check, exit 0 passed, 1 failed, 77 skipped.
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
