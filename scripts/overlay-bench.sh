#!/usr/bin/env bash
# What pictures and world labels cost to draw: the showcase town (a screen of 40 icons and 30 world
# labels) against the same town without them (--plain), optimised, at 540x960 in a virtual display
# (Xvfb) on Mesa's software renderer without vsync. Prints both median frame times.
#
#   scripts/overlay-bench.sh [FRAMES]     (default 600)
set -euo pipefail
cd "$(dirname "$0")/.."
frames="${1:-600}"
cmake --preset release >/dev/null
cmake --build --preset release -j6 --target tokentown-showcase tt_icons
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
for variant in "" --plain; do
  echo "${variant:-with icons and labels}:"
  LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1080x1920x24" \
    build/release/tools/tokentown-showcase $variant --data-dir "$data" --window 540x960 --bench-frames "$frames" 2>/dev/null
done
