#!/usr/bin/env bash
# Takes the pictures of the game in other languages that docs/ shows: for each language, the main
# screen with a full backpack (its cue, the counters) and the slot-machine popup while its reels turn,
# played in the real window in a virtual display (Xvfb) on Mesa's software renderer with --language, the
# same moments as scripts/town-screenshots.sh and scripts/scenario-screenshots.sh take in English.
# Kept as docs/main_screen_LANG.png and docs/slot_machine_LANG.png.
#
#   scripts/language-screenshots.sh [BUILD_DIR] [OUT_DIR] [LANGUAGE...]
#
# BUILD_DIR defaults to build/release (configured and built when missing), OUT_DIR to docs, the
# languages to de and ja. Exit codes: 0 written, 1 failed, 77 skipped (no xvfb-run or jq).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=lib/screenshot-setup.sh
source scripts/lib/screenshot-setup.sh

build="${1:-build/release}"
out="${2:-docs}"
shift $(( $# < 2 ? $# : 2 ))
languages=("${@:-de}")
[ $# -eq 0 ] && languages=(de ja)
app="$build/src/app"
tools=(tokentown tokentown-save tokentown-screenshot-check)

screenshot_setup "$build" "$out" xvfb-run jq -- "${tools[@]}"
failed=0

# NAME LANGUAGE FRAME SCRIPT [JQ]: plays SCRIPT from a new game after the tutorial (changed by JQ) and
# keeps frame FRAME.
shoot() {
  local name="$1" language="$2" frame="$3" script="$4" change="${5:-}"
  local data="$work/$name" picture="$work/$name.png" status=0
  rm -rf "$data" && mkdir -p "$data"
  "$app/tokentown-save" new "$work/new.dat" FinishedTutorial
  if [ -n "$change" ]; then
    "$app/tokentown-save" dump "$work/new.dat" | jq -f "$change" >"$work/$name.json"
    "$app/tokentown-save" load "$work/$name.json" "$data/save.dat"
  else
    cp "$work/new.dat" "$data/save.dat"
  fi
  timeout 600 xvfb-run -a -s "-screen 0 1080x1920x24" \
    "$app/tokentown" --data-dir "$data" --seed 33 --language "$language" --window 540x960 --frames "$frame" \
    --input-script "$script" --screenshot "$picture" >"$work/$name-run.log" 2>&1 || status=$?
  if [ "$status" -ne 0 ] || [ ! -f "$picture" ] || grep -q "\[error\]\|: stuck after " "$work/$name-run.log" ||
     ! grep -q "Language: $language\$" "$work/$name-run.log"; then
    echo "FAIL: the $name run (status $status) left no picture, logged an error, got stuck or"
    echo "played in another language; its output:"
    cat "$work/$name-run.log"
    failed=1
    return
  fi
  echo "$name:"
  if "$app/tokentown-screenshot-check" "$picture"; then
    cp "$picture" "$out/$name.png"
    echo "wrote $out/$name.png"
  else
    failed=1
  fi
}

cat >"$work/slot_machine.script" <<'SCRIPT'
walk-to District1/Building0/Area
wait 5
walk-to District1/Building0/SlotMachine/Area
wait 1
tap UI/Popups/SlotMachinePopup/Window/SpinButton
wait 0.8
SCRIPT
for language in "${languages[@]}"; do
  shoot "main_screen_$language" "$language" 679 scripts/shots/backpack_full.script scripts/shots/backpack_full.jq
  # The slot-machine script's moment, counted headless first (its end quits in frame N: the picture is N - 1).
  rm -rf "$work/count" && mkdir -p "$work/count"
  "$app/tokentown-save" new "$work/count/save.dat" FinishedTutorial
  frames="$("$app/tokentown" --headless --seed 33 --data-dir "$work/count" --input-script "$work/slot_machine.script" 2>&1 |
            sed -n 's/.*Headless run ended after \([0-9]*\) frames.*/\1/p')"
  if [ -z "$frames" ]; then
    echo "FAIL: the slot machine's script did not run headless"
    failed=1
    continue
  fi
  shoot "slot_machine_$language" "$language" "$((frames - 1))" "$work/slot_machine.script"
done
exit "$failed"
