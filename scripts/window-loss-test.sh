#!/usr/bin/env bash
# Takes the game's window away from under it in a virtual display and checks that it saves and ends
# cleanly: once with the window destroyed from outside (xdotool windowclose, as a window manager's
# "kill" does), once with the display itself gone (the X server ended).
#
#   scripts/window-loss-test.sh [BUILD_DIR]
#
# Exit codes: 0 passed, 1 failed, 77 skipped (no Xvfb or xdotool; under CI=true that fails instead).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/dev}"
for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed"
    [ "${CI:-}" = true ] && exit 1
    exit 77
  fi
done
game="$build/src/app/tokentown"
save_tool="$build/src/app/tokentown-save"
work="$(mktemp -d)"
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT
# Mesa's and X's own allocations are not ours to judge in a sanitised build.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export LIBGL_ALWAYS_SOFTWARE=1

last_seen() { "$save_tool" dump "$1/save.dat" | sed -n 's/.*"lastSeenAt": *\([0-9]*\).*/\1/p' | head -1; }

# Starts a virtual display of its own and the game on it; waits until the town is loaded.
start() {
  local data="$1"
  local display=":$(( 90 + RANDOM % 400 ))"
  Xvfb "$display" -screen 0 640x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 50); do xdotool getdisplaygeometry --display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
  mkdir -p "$data"
  DISPLAY="$display" "$game" --data-dir "$data" >"$data/out.log" 2>&1 &
  game_pid=$!
  for _ in $(seq 1 300); do grep -q "Loaded Town1GameScene" "$data/out.log" 2>/dev/null && break; sleep 0.1; done
  # One more second of play, so the quit's save is a later one than the start's.
  sleep 1.2
  before="$(last_seen "$data")"
  export DISPLAY="$display"
}

# Waits (up to 20 s) for the game to end; its exit code.
finish() {
  for _ in $(seq 1 200); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$game_pid" 2>/dev/null || true
  wait "$game_pid"
}

failed=0
check() {  # name, data dir, exit code, wanted exit code, wanted log line
  local after
  after="$(last_seen "$2")"
  if [ "$3" != "$4" ] || ! grep -q "$5" "$2/out.log" || [ -z "$after" ] || [ "$after" -le "$before" ]; then
    echo "FAIL: $1: exit $3 (wanted $4), lastSeenAt $before -> ${after:-none}; the game's output:"
    tail -n 20 "$2/out.log"
    failed=1
  else
    echo "ok: $1: exit $3, saved (lastSeenAt $before -> $after)"
  fi
}

start "$work/closed"
xdotool search --name "Token Town" windowclose
code=0; finish || code=$?
check "window destroyed from outside" "$work/closed" "$code" 0 "The window is gone"
kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; xvfb_pid=""

start "$work/display"
kill "$xvfb_pid"; wait "$xvfb_pid" 2>/dev/null || true; xvfb_pid=""
code=0; finish || code=$?
check "display lost" "$work/display" "$code" 1 "The connection to the display is lost"
exit "$failed"
