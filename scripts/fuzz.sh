#!/usr/bin/env bash
# Builds the libFuzzer targets (clang) and runs each for SECONDS (default 20) on its corpus in
# tools/fuzz/corpus/<target>/, which grows with what the run finds. Any crash, leak, hang (10 s on one
# input) or allocation over 512 MiB fails the run; the input that did it is left in build/fuzz/findings/.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
if [ "$seconds" = 0 ]; then
  echo "fuzz: skipped (0 seconds)"
  exit 0
fi
cmake --preset fuzz >/dev/null
# Only the targets: the rest of the tree (the game, the tools) is not needed for this step.
targets=()
for source in tools/fuzz/*.cpp; do targets+=("fuzz_$(basename "$source" .cpp)"); done
cmake --build --preset fuzz -j"$(nproc)" --target "${targets[@]}"
mkdir -p build/fuzz/findings
failed=0
for target in "${targets[@]}"; do
  fuzzer="build/fuzz/tools/$target"
  name="${target#fuzz_}"
  corpus="tools/fuzz/corpus/$name"
  mkdir -p "$corpus"
  echo "fuzz: $name for ${seconds} s on $(find "$corpus" -type f | wc -l) inputs"
  if ! "$fuzzer" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
      -artifact_prefix="build/fuzz/findings/$name-" -print_final_stats=0 >"build/fuzz/findings/$name.log" 2>&1; then
    echo "fuzz: $name FAILED; the end of its log:"
    tail -n 40 "build/fuzz/findings/$name.log"
    failed=1
  fi
done
exit "$failed"
