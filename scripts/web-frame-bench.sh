#!/usr/bin/env bash
# The browser build against the desktop build, in one run on this machine's software renderers: the web
# game in headless Chromium on SwiftShader (WebGL 2 drawn on the CPU) on phones of pixel ratio 1, 2,
# 2.625 and 3 (canvas, frames per second, median frame work, the browser's memory), its time to play on
# an emulated 1.6 Mbit/s, 150 ms phone link (first visit and second, with the bytes on the wire), and
# the desktop game in a virtual display (Xvfb) on Mesa's llvmpipe at 540x960 and at 1080x1920 (whole,
# at its default render scale, which a software renderer takes from the window's pixel count, and at
# 0.7), each a new game's town standing idle.
#
#   scripts/web-frame-bench.sh [SECONDS]     (default 10: how long each phone and window runs)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"

for needed in xvfb-run node; do
  command -v "$needed" >/dev/null 2>&1 || { echo "SKIP: $needed is not installed"; exit 77; }
done
[ -f build/web/site/index.html ] || scripts/web.sh --build-only
[ -d tests/web/node_modules ] || (cd tests/web && npm ci --silent --no-audit --no-fund)
cmake --preset release >/dev/null
cmake --build --preset release -j"${CMAKE_BUILD_PARALLEL_LEVEL:-4}" --target tokentown

echo "== Web build, headless Chromium"
node tests/web/frame_bench.mjs --site build/web/site --seconds "$seconds"

echo "== Desktop build, Xvfb"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
frames=$(( seconds * 60 ))
for run in "540x960 default" "1080x1920 1" "1080x1920 default" "1080x1920 0.7"; do
  read -r size scale <<<"$run"
  printf '%-10s render scale %-7s ' "$size" "$scale"
  scaling=()
  [ "$scale" = default ] || scaling=(--render-scale "$scale")
  LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1100x1950x24" \
    build/release/src/app/tokentown --data-dir "$work" --window "$size" "${scaling[@]}" \
    --bench-frames "$frames" --bench-after 180 2>/dev/null | grep "Median frame time"
done
