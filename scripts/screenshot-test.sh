#!/usr/bin/env bash
# Runs the game in a virtual display (Xvfb) on Mesa's software renderer, takes a screenshot once it has
# booted into each town and checks it: something was drawn (enough distinct colours, some spread of
# brightness, no single colour covering nearly all of it), and the player character is in the central
# third of the frame, found by the colour it alone wears (the follow camera keeps it there). Needs no GPU
# and no real display, so CI can run it.
#
#   scripts/screenshot-test.sh [BUILD_DIR] [FRAMES] [TOWN...]
#
# BUILD_DIR defaults to build/release (configured and built when missing); FRAMES (default 180, three
# seconds of game time) is when the screenshot is taken; TOWN is Town1 and/or Town2 (default both: a
# new game boots into Town1, and a save prepared by tokentown-screenshot-save into Town2). The pictures
# stay in BUILD_DIR/screenshot-town1.png and screenshot-town2.png. The character's colour is
# SCREENSHOT_MARKER (default #ff5a00, the body colour the scene generator gives it). Then the showcase
# (tokentown-showcase: icons and world labels) is shot and checked the same way, when it was built.
# Exit codes: 0 passed, 1 failed, 77 skipped (no xvfb-run; under CI=true that fails instead).
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build/release}"
frames="${2:-180}"
shift $(( $# < 2 ? $# : 2 ))
towns=("$@")
[ ${#towns[@]} -gt 0 ] || towns=(Town1 Town2)
marker="${SCREENSHOT_MARKER:-#ff5a00}"
tools=(tokentown tokentown-screenshot-check tokentown-screenshot-save)
showcase="$build/tools/tokentown-showcase"

if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "SKIP: xvfb-run is not installed (Debian package xvfb)"
  # CI installs it: there a missing display is a broken machine, not a test to pass over.
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi
missing=0
for tool in "${tools[@]}"; do [ -x "$build/src/app/$tool" ] || missing=1; done
if [ "$missing" -ne 0 ]; then
  if [ "$build" = "build/release" ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release -j"$(nproc)" --target "${tools[@]}" tokentown-showcase
  else
    echo "FAIL: $build lacks one of ${tools[*]}; build them first"
    exit 1
  fi
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Mesa's and X's own allocations are not ours to judge in a sanitised build.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export LIBGL_ALWAYS_SOFTWARE=1

failed=0
for town in "${towns[@]}"; do
  case "$town" in
    Town1|Town2) ;;
    *) echo "FAIL: unknown town $town (Town1 or Town2)"; exit 1 ;;
  esac
  data="$work/$town"
  mkdir -p "$data"
  shot="$build/screenshot-$(echo "$town" | tr '[:upper:]' '[:lower:]').png"
  rm -f "$shot"
  if [ "$town" != Town1 ] && ! "$build/src/app/tokentown-screenshot-save" "$data" "$town" >"$work/$town-save.log" 2>&1; then
    echo "FAIL: could not prepare a save in $town; its output:"
    cat "$work/$town-save.log"
    failed=1
    continue
  fi
  status=0
  timeout 300 xvfb-run -a -s "-screen 0 1080x1920x24" \
    "$build/src/app/tokentown" --data-dir "$data" --window 540x960 --frames "$frames" --screenshot "$shot" \
    >"$work/$town-run.log" 2>&1 || status=$?
  if [ "$status" -ne 0 ] || [ ! -f "$shot" ]; then
    echo "FAIL: the game in $town exited with status $status without a screenshot; its output:"
    cat "$work/$town-run.log"
    failed=1
    continue
  fi
  echo "$town:"
  "$build/src/app/tokentown-screenshot-check" "$shot" --marker "$marker" || failed=1
done

# The pictures and world labels: the backend's test town with a screen of icons and labels over it
# (BUILD_DIR/screenshot-showcase.png; docs/icons.png is one of these).
if [ -x "$showcase" ]; then
  shot="$build/screenshot-showcase.png"
  rm -f "$shot"
  status=0
  timeout 300 xvfb-run -a -s "-screen 0 1080x1920x24" \
    "$showcase" --data-dir "$work/showcase" --window 540x960 --frames 90 --screenshot "$shot" \
    >"$work/showcase-run.log" 2>&1 || status=$?
  if [ "$status" -ne 0 ] || [ ! -f "$shot" ] || ! grep -q "Pictures: " "$work/showcase-run.log" ||
     grep -q "No picture named" "$work/showcase-run.log"; then
    echo "FAIL: the showcase (status $status) drew no screenshot or missed pictures; its output:"
    cat "$work/showcase-run.log"
    failed=1
  else
    echo "Showcase:"
    "$build/src/app/tokentown-screenshot-check" "$shot" || failed=1
  fi
fi
exit "$failed"
