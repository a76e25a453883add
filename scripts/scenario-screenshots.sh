#!/usr/bin/env bash
# Takes the pictures of played moments that docs/ shows. Each moment is an input script played on a new
# game whose tutorial is over: played headless first to count its frames, then in a window in a virtual
# display (Xvfb) on Mesa's software renderer, where the last frame before the script's end is kept. Both
# runs step by 1/60 s, so frame N is the same game moment in each.
#   docs/slot_machine_spinning.png  the first building's machine, its reels turning;
#   docs/slot_machine_jackpot.png   the same spin settled on three coconuts, the jackpot's burst in the air
#                                   (seed 33 makes that first spin a jackpot);
#   docs/district2-opened.png       the first district's next region just paid: its fence and clouds go;
#   docs/town2-night.png            the second town's winter village at night, its first two regions paid.
#
#   scripts/scenario-screenshots.sh [BUILD_DIR] [OUT_DIR]
#
# BUILD_DIR defaults to build/release (configured and built when missing); OUT_DIR to docs.
# Exit codes: 0 written, 1 failed, 77 skipped (no xvfb-run).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=lib/screenshot-setup.sh
source scripts/lib/screenshot-setup.sh

build="${1:-build/release}"
out="${2:-docs}"
tools=(tokentown tokentown-save tokentown-screenshot-check tokentown-screenshot-save)
app="$build/src/app"

screenshot_setup "$build" "$out" xvfb-run -- "${tools[@]}"

failed=0

# A data directory for NAME in TOWN: a new game with the tutorial over, moved on to Town2 when asked.
prepare() {
  local data="$1" town="$2"
  rm -rf "$data"
  mkdir -p "$data"
  "$app/tokentown-save" new "$data/save.dat" FinishedTutorial
  if [ "$town" = Town2 ]; then "$app/tokentown-screenshot-save" "$data" Town2 >"$data.save.log" 2>&1; fi
}

# shoot NAME TOWN SEED: plays $work/NAME.script and keeps its last frame as OUT_DIR/NAME.png.
shoot() {
  local name="$1" town="$2" seed="$3"
  local script="$work/$name.script" data="$work/$name" picture="$work/$name.png" status=0
  prepare "$data" "$town"
  "$app/tokentown" --headless --seed "$seed" --data-dir "$data" --input-script "$script" \
    >"$work/$name-headless.log" 2>&1 || status=$?
  local frames
  frames="$(sed -n 's/.*Headless run ended after \([0-9]*\) frames.*/\1/p' "$work/$name-headless.log")"
  if [ "$status" -ne 0 ] || [ -z "$frames" ]; then
    echo "FAIL: the headless run of $name exited with status $status; its output:"
    cat "$work/$name-headless.log"
    failed=1
    return
  fi
  prepare "$data" "$town"
  # The script's end quits in frame N, before N is drawn: the picture is frame N - 1.
  timeout 600 xvfb-run -a -s "-screen 0 1080x1920x24" \
    "$app/tokentown" --data-dir "$data" --seed "$seed" --input-script "$script" \
    --window 540x960 --frames "$((frames - 1))" --screenshot "$picture" >"$work/$name-run.log" 2>&1 || status=$?
  if [ "$status" -ne 0 ] || [ ! -f "$picture" ]; then
    echo "FAIL: the $name run exited with status $status without a screenshot; its output:"
    cat "$work/$name-run.log"
    failed=1
    return
  fi
  echo "$name (frame $((frames - 1))):"
  if "$app/tokentown-screenshot-check" "$picture"; then
    cp "$picture" "$out/$name.png"
    echo "wrote $out/$name.png"
  else
    failed=1
  fi
}

spin_prefix='walk-to District1/Building0/Area
wait 5
walk-to District1/Building0/SlotMachine/Area
wait 1
tap UI/Popups/SlotMachinePopup/Window/SpinButton'
printf '%s\nwait 0.8\n' "$spin_prefix" >"$work/slot_machine_spinning.script"
printf '%s\nwait 2.9\n' "$spin_prefix" >"$work/slot_machine_jackpot.script"
shoot slot_machine_spinning Town1 33
shoot slot_machine_jackpot Town1 33

cat >"$work/district2-opened.script" <<'SCRIPT'
tap UI/MainScreen/TopPanel/CurrencyWallets/DollarWallet/DollarsIcon
walk-to District1/NextRegionArea
wait 4.6
SCRIPT
shoot district2-opened Town1 1

cat >"$work/town2-night.script" <<'SCRIPT'
tap UI/MainScreen/TopPanel/CurrencyWallets/DollarWallet/DollarsIcon
walk-to District1/NextRegionArea
wait 5
walk-to District2/NextRegionArea
wait 5
drag 0 -300 for 2.2
wait 1
SCRIPT
shoot town2-night Town2 1

exit "$failed"
