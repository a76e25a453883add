#!/usr/bin/env bash
# Runs the game in a virtual display (Xvfb) on Mesa's software renderer, takes a screenshot once it has
# booted and checks that something was drawn: enough distinct colours, some spread of brightness, no
# single colour covering nearly all of it. Needs no GPU and no real display, so CI can run it.
#
#   scripts/screenshot-test.sh [BUILD_DIR] [FRAMES]
#
# BUILD_DIR defaults to build/release (configured and built when missing); FRAMES (default 180, three
# seconds of game time) is when the screenshot is taken. The picture stays in BUILD_DIR/screenshot-test.png.
# Exit codes: 0 passed, 1 failed, 77 skipped (no xvfb-run).
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build/release}"
frames="${2:-180}"

if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "SKIP: xvfb-run is not installed (Debian package xvfb)"
  exit 77
fi
if [ ! -x "$build/src/app/tokentown" ] || [ ! -x "$build/src/app/tokentown-screenshot-check" ]; then
  if [ "$build" = "build/release" ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release -j"$(nproc)" --target tokentown tokentown-screenshot-check
  else
    echo "FAIL: $build has no tokentown or tokentown-screenshot-check; build them first"
    exit 1
  fi
fi

data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
shot="$build/screenshot-test.png"
rm -f "$shot"

# Mesa's and X's own allocations are not ours to judge in a sanitised build.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export LIBGL_ALWAYS_SOFTWARE=1
status=0
timeout 300 xvfb-run -a -s "-screen 0 1080x1920x24" \
  "$build/src/app/tokentown" --data-dir "$data" --window 540x960 --frames "$frames" --screenshot "$shot" \
  >"$data/run.log" 2>&1 || status=$?
if [ "$status" -ne 0 ] || [ ! -f "$shot" ]; then
  echo "FAIL: the game exited with status $status without a screenshot; its output:"
  cat "$data/run.log"
  exit 1
fi
"$build/src/app/tokentown-screenshot-check" "$shot"
