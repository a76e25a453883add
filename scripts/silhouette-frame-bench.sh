#!/usr/bin/env bash
# What the character's silhouette and the world labels' separation cost a frame: the optimised game at
# 540x960 in a virtual display (Xvfb) on Mesa's software renderer, without vsync, playing the busy town
# (scripts/shots/busy_town.jq and .script: tokens in the air, notes flying, every label of the first
# district on screen) twice per round, side by side: once as it ships and once with TOKENTOWN_PLAIN_FRAME=1
# (no silhouette pass, no label separation). Both skip the boot and the loading cover (--bench-after) and
# measure the same frames, alternately, so the machine's load falls on both alike. Prints each median,
# the median of each side's medians and their ratio, which should stay at or below 1.1.
#
#   scripts/silhouette-frame-bench.sh [ROUNDS]     (default 3)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=lib/paired-rounds.sh
source scripts/lib/paired-rounds.sh
rounds="${1:-3}"
after=180
frames=540

frame_bench_setup
"$build/tokentown-save" dump "$work/new.dat" | jq -f scripts/shots/busy_town.jq >"$work/busy.json"

# One measured run; PLAIN is 1 for the frame without the two passes. Prints the median in milliseconds.
measure() {
  local plain="$1" data="$work/run-$1-$2"
  mkdir -p "$data"
  "$build/tokentown-save" load "$work/busy.json" "$data/save.dat"
  TOKENTOWN_PLAIN_FRAME="$plain" LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1080x1920x24" \
    "$build/tokentown" --data-dir "$data" --window 540x960 --input-script scripts/shots/busy_town.script \
    --bench-after "$after" --bench-frames "$frames" 2>/dev/null |
    sed -n 's/^Median frame time: \([0-9.]*\) ms.*/\1/p'
}

without() { measure 1 "$1"; }
with() { measure 0 "$1"; }
paired_rounds "$rounds" without "with silhouette and label pass" without with
