#!/usr/bin/env bash
# Installs what is missing, builds the debug build with AddressSanitizer and UndefinedBehaviorSanitizer
# (warnings are errors there) and the browser build, runs every test with LeakSanitizer on (the browser
# test among them), the unit tests again as WebAssembly under Node, then fuzzes every file reader for a
# bounded time on its corpus (FUZZ_SECONDS each, default 20; 0 skips the step).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# The browser build and its unit tests as WebAssembly (build/web), and the browser test's Node packages.
scripts/web.sh --build-only --tests
(cd tests/web && npm ci --silent --no-audit --no-fund)
cmake --preset dev -DTT_WEB_SITE_DIR="$PWD/build/web/site" >/dev/null
cmake --build --preset dev -j"$(nproc)"
# A leak fails the test that leaks; whatever else the caller set stays.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1"
# The native suite, with the browser test playing the web build in headless Chromium.
ctest --preset dev -j"$(nproc)"
# The engine and game unit tests again, compiled to WebAssembly and run by Node.
ctest --test-dir build/web/cmake -j"$(nproc)" --output-on-failure --timeout 300
scripts/fuzz.sh "${FUZZ_SECONDS:-20}"
