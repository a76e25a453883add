#!/usr/bin/env bash
# What a busy town costs to draw against the empty one: the optimised game at 540x960 in a virtual display
# (Xvfb) on Mesa's software renderer, without vsync. The busy town (scripts/shots/busy_town.jq and
# .script) has its first two buildings full, the character collecting their tokens (tokens in the air),
# then buying the Cafe while the helper carries 50 bundles (notes flying and stacking); the empty town is
# a new game with the character standing. Both skip the boot and the loading cover (--bench-after) and
# measure the same frames, played ROUNDS times each, alternately, so the machine's load falls on both
# alike. Prints each median, the median of each side's medians, and their ratio.
#
#   scripts/render-bench.sh [ROUNDS]     (default 3)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=lib/paired-rounds.sh
source scripts/lib/paired-rounds.sh
rounds="${1:-3}"
# From the town's first playable frames (the first walk) to the last second of the Cafe's purchase, which
# is still being paid when the measurement ends (9 s of game time).
after=180
frames=540

frame_bench_setup

# One measured run of NAME from its prepared save; prints its median in milliseconds.
measure() {
  local name="$1" data="$work/$1-$2"
  mkdir -p "$data"
  "$build/tokentown-save" dump "$work/new.dat" | jq -f "scripts/shots/$name.jq" >"$work/$name.json"
  "$build/tokentown-save" load "$work/$name.json" "$data/save.dat"
  LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1080x1920x24" \
    "$build/tokentown" --data-dir "$data" --window 540x960 --input-script "scripts/shots/$name.script" \
    --bench-after "$after" --bench-frames "$frames" 2>/dev/null |
    sed -n 's/^Median frame time: \([0-9.]*\) ms.*/\1/p'
}

empty() { measure empty_town "$1"; }
busy() { measure busy_town "$1"; }
paired_rounds "$rounds" "empty town" "busy town" empty busy
