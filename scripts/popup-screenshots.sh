#!/usr/bin/env bash
# Takes the pictures of the popups that docs/ shows: the game runs in a virtual display (Xvfb) on Mesa's
# software renderer, tokentown-screenshot-popup opens the popup once the first town is playable on a new
# game, and the frame is checked (something was drawn) and kept as docs/<popup>_popup.png.
#
#   scripts/popup-screenshots.sh [BUILD_DIR] [OUT_DIR]
#
# BUILD_DIR defaults to build/release (configured and built when missing); OUT_DIR to docs.
# Exit codes: 0 written, 1 failed, 77 skipped (no xvfb-run).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=lib/screenshot-setup.sh
source scripts/lib/screenshot-setup.sh

build="${1:-build/release}"
out="${2:-docs}"
tools=(tokentown-screenshot-popup tokentown-screenshot-check)

screenshot_setup "$build" "$out" xvfb-run -- "${tools[@]}"

failed=0
for popup in Upgrades Settings; do
  name="$(echo "$popup" | tr '[:upper:]' '[:lower:]')"
  data="$work/$name"
  mkdir -p "$data"
  shot="$work/$name.png"
  status=0
  # Five seconds of game time: the boot, the loading cover, the town, then the popup's opening.
  timeout 300 xvfb-run -a -s "-screen 0 1080x1920x24" \
    "$build/src/app/tokentown-screenshot-popup" "$popup" --data-dir "$data" --window 540x960 --frames 300 \
    --screenshot "$shot" >"$work/$name-run.log" 2>&1 || status=$?
  if [ "$status" -ne 0 ] || [ ! -f "$shot" ]; then
    echo "FAIL: the $popup popup's run exited with status $status without a screenshot; its output:"
    cat "$work/$name-run.log"
    failed=1
    continue
  fi
  if ! grep -q "Try to show screen ${popup}PopupView" "$work/$name-run.log"; then
    echo "FAIL: the $popup popup was not opened before the screenshot"
    failed=1
    continue
  fi
  echo "$popup popup:"
  if "$build/src/app/tokentown-screenshot-check" "$shot"; then
    cp "$shot" "$out/${name}_popup.png"
    echo "wrote $out/${name}_popup.png"
  else
    failed=1
  fi
done
exit "$failed"
