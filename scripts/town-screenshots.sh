#!/usr/bin/env bash
# Takes the pictures of the town at play that docs/ shows: each starts from a prepared save (a new game
# changed by scripts/shots/NAME.jq), plays scripts/shots/NAME.script in the real window in a virtual
# display (Xvfb) on Mesa's software renderer, and is taken at a fixed frame (counted runs step by 1/60 s,
# so frame N is the same moment every time). Each is checked like the town's screenshot (something was
# drawn, the character in the central third) and kept as docs/NAME.png.
#
#   scripts/town-screenshots.sh [BUILD_DIR] [OUT_DIR]
#
# BUILD_DIR defaults to build/release (configured and built when missing); OUT_DIR to docs.
# Exit codes: 0 written, 1 failed, 77 skipped (no xvfb-run or jq).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=lib/screenshot-setup.sh
source scripts/lib/screenshot-setup.sh

build="${1:-build/release}"
out="${2:-docs}"
tools=(tokentown tokentown-save tokentown-screenshot-check)
# NAME FRAME [WINDOW [SCENARIO]]: the frame of the picture (the boot and the loading cover take about
# three seconds), the window (540x960 by default) and the scripts/shots/ scenario (NAME by default).
shots=("backpack_full 679" "purchase_in_progress 330" "booster_badge 11400" "welcome_back 250"
       "screen_phone_390x844 400 390x844 screen_shape" "screen_tablet_768x1024 400 768x1024 screen_shape"
       "screen_landscape_1280x720 400 1280x720 screen_shape")

screenshot_setup "$build" "$out" xvfb-run jq -- "${tools[@]}"

failed=0
for shot in "${shots[@]}"; do
  read -r name frame window scenario <<<"$shot"
  window="${window:-540x960}"
  scenario="${scenario:-$name}"
  data="$work/$name"
  mkdir -p "$data"
  "$build/src/app/tokentown-save" new "$work/new.dat" FinishedTutorial
  "$build/src/app/tokentown-save" dump "$work/new.dat" | jq -f "scripts/shots/$scenario.jq" >"$work/$name.json"
  "$build/src/app/tokentown-save" load "$work/$name.json" "$data/save.dat"
  picture="$work/$name.png"
  status=0
  timeout 300 xvfb-run -a -s "-screen 0 1920x1920x24" \
    "$build/src/app/tokentown" --data-dir "$data" --window "$window" --frames "$frame" \
    --input-script "scripts/shots/$scenario.script" --screenshot "$picture" >"$work/$name-run.log" 2>&1 || status=$?
  if [ "$status" -ne 0 ] || [ ! -f "$picture" ] || grep -q "\[error\]\|: stuck after " "$work/$name-run.log"; then
    echo "FAIL: the $name run (status $status) left no picture, logged an error or got stuck; its output:"
    cat "$work/$name-run.log"
    failed=1
    continue
  fi
  echo "$name:"
  if "$build/src/app/tokentown-screenshot-check" "$picture" --marker "${SCREENSHOT_MARKER:-#ff5a00}"; then
    cp "$picture" "$out/$name.png"
    echo "wrote $out/$name.png"
  else
    failed=1
  fi
done
exit "$failed"
