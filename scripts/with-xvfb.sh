#!/usr/bin/env bash
# Runs a command on a virtual display of its own, on Mesa's software renderer, and ends the display
# afterwards. Xvfb picks a free display number itself (-displayfd), so runs side by side never race for
# one, as `xvfb-run -a` can.
#
#   scripts/with-xvfb.sh [--screen WxHxDEPTH] COMMAND [ARGUMENTS...]
#
# The screen defaults to 1080x1920x24. Exit codes: the command's; 77 when Xvfb is not installed (a test
# skips), except under CI=true, where a missing Xvfb fails (1): CI runs the window's tests or says why not.
# SIGTERM, SIGINT and SIGHUP are passed on to the command (the game saves and quits on them).
set -euo pipefail

screen="1080x1920x24"
if [ "${1:-}" = "--screen" ]; then
  screen="${2:?--screen needs WxHxDEPTH}"
  shift 2
fi
if [ $# -eq 0 ]; then
  echo "usage: $0 [--screen WxHxDEPTH] COMMAND [ARGUMENTS...]" >&2
  exit 2
fi
if ! command -v Xvfb >/dev/null 2>&1; then
  if [ "${CI:-}" = "true" ]; then
    echo "FAIL: Xvfb is not installed (Debian package xvfb; scripts/install-deps.sh installs it)" >&2
    exit 1
  fi
  echo "SKIP: Xvfb is not installed (Debian package xvfb)" >&2
  exit 77
fi

work="$(mktemp -d)"
xvfb_pid=""
command_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
pass_on() {
  if [ -n "$command_pid" ]; then kill "-$1" "$command_pid" 2>/dev/null || true; fi
}
trap 'pass_on TERM' TERM
trap 'pass_on INT' INT
trap 'pass_on HUP' HUP

# Xvfb writes the display's number to the descriptor once it takes clients. The file is made first: the
# loop below may look before the background shell has opened it.
: >"$work/display"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
for _ in $(seq 1 200); do
  display="$(tr -dc '0-9' <"$work/display")"
  [ -n "$display" ] && break
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then break; fi
  sleep 0.05
done
if [ -z "$display" ]; then
  echo "FAIL: Xvfb did not start; its output:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi

# Mesa's and X's own allocations are not ours to judge in a sanitised build.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export LIBGL_ALWAYS_SOFTWARE=1
export DISPLAY=":$display"
status=0
"$@" &
command_pid=$!
# A signal passed on interrupts the wait; the command may still be saving, so it is waited for again.
while true; do
  wait "$command_pid" && status=0 || status=$?
  kill -0 "$command_pid" 2>/dev/null || break
done
command_pid=""
exit "$status"
