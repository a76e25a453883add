#!/usr/bin/env bash
# The windowed frame-time benchmark: the optimised game at 540x960 in a virtual display (Xvfb) on Mesa's
# software renderer, drawing FRAMES frames without vsync; prints the median frame time (the budget is
# 16 ms). Frame times include the game's step, drawing, the buffer swap and glFinish.
#
#   scripts/frame-bench.sh [FRAMES]     (default 600)
set -euo pipefail
cd "$(dirname "$0")/.."
frames="${1:-600}"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target tokentown
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1080x1920x24" \
  build/release/src/app/tokentown --data-dir "$data" --window 540x960 --bench-frames "$frames" 2>/dev/null
