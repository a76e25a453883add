#!/usr/bin/env bash
# The frame with the slot-machine popup spinning against the same town without it, in one run of the
# optimised game at 540x960 in a virtual display (Xvfb) on Mesa's software renderer without vsync: while
# the reels turn, the popup is drawn and left undrawn in alternate blocks of frames, so that the rest of
# the machine's load falls on both alike. Prints both median frame times and their ratio; fails when the
# popup's median is over 1.3 times the town's.
#
#   scripts/popup-frame-bench.sh [FRAMES_PER_PHASE]     (default 400)
set -euo pipefail
cd "$(dirname "$0")/.."
frames="${1:-400}"
cmake --preset release >/dev/null
cmake --build --preset release -j6 --target bench_popup_frame tokentown-save
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
# A returning player's town: the machines are open to play from the first second.
build/release/src/app/tokentown-save new "$data/save.dat" FinishedTutorial
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1080x1920x24" \
  build/release/bench/bench_popup_frame "$frames" --data-dir "$data" --window 540x960 --bench-frames 20000 2>/dev/null
