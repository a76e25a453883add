#!/usr/bin/env bash
# Installs what is missing, builds the debug build with AddressSanitizer and UndefinedBehaviorSanitizer
# (warnings are errors there), runs every test with LeakSanitizer on, then fuzzes every file reader for a
# bounded time on its corpus (FUZZ_SECONDS each, default 20; 0 skips the step).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j"$(nproc)"
# A leak fails the test that leaks; whatever else the caller set stays.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1"
ctest --preset dev -j"$(nproc)"
scripts/fuzz.sh "${FUZZ_SECONDS:-20}"
