#!/usr/bin/env bash
# The browser build's frame against the desktop build's, in one run on this machine's software renderers:
# the web game in headless Chromium on SwiftShader (WebGL 2 drawn on the CPU) and the desktop game in a
# virtual display (Xvfb) on Mesa's llvmpipe, both at 540x960 and both a new game's town standing idle.
# Prints the web page's load-to-first-town-frame time, its median frame work and frames drawn per
# second, and the desktop's median frame time.
#
#   scripts/web-frame-bench.sh [SECONDS]     (default 20: how long each side runs before it is read)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"

for needed in xvfb-run node; do
  command -v "$needed" >/dev/null 2>&1 || { echo "SKIP: $needed is not installed"; exit 77; }
done
[ -f build/web/site/index.html ] || scripts/web.sh --build-only
[ -d tests/web/node_modules ] || (cd tests/web && npm ci --silent --no-audit --no-fund)
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target tokentown

echo "== Web build, headless Chromium"
node tests/web/frame_bench.mjs --site build/web/site --seconds "$seconds"

echo "== Desktop build, Xvfb"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
frames=$(( seconds * 60 ))
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 540x960x24" \
  build/release/src/app/tokentown --data-dir "$work" --window 540x960 --bench-frames "$frames" --bench-after 180 \
  2>/dev/null | grep "Median frame time"
