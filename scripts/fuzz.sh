#!/usr/bin/env bash
# Builds the libFuzzer targets (clang) and runs each for SECONDS (default 20), seeded by the committed
# corpus in tools/fuzz/corpus/<target>/. What a run finds goes to build/fuzz/corpus/<target>/, so the
# tree stays as it was; `--minimise` merges both back into the committed corpus, keeping only the inputs
# that add coverage. Any crash, leak, hang (10 s on one input) or allocation over 512 MiB fails the run;
# the input that did it is left in build/fuzz/findings/.
#   scripts/fuzz.sh [SECONDS]
#   scripts/fuzz.sh --minimise
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
minimise=0
if [ "$seconds" = --minimise ]; then
  minimise=1
  seconds=1
fi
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
  seeds="tools/fuzz/corpus/$name"
  found="build/fuzz/corpus/$name"
  mkdir -p "$seeds" "$found"
  if [ "$minimise" = 1 ]; then
    merged="build/fuzz/merged/$name"
    rm -rf "$merged" && mkdir -p "$merged"
    "$fuzzer" -merge=1 "$merged" "$seeds" "$found" >"build/fuzz/findings/$name-merge.log" 2>&1
    rm -rf "$seeds" && mv "$merged" "$seeds"
    echo "fuzz: $name corpus minimised to $(find "$seeds" -type f | wc -l) inputs"
    continue
  fi
  echo "fuzz: $name for ${seconds} s on $(find "$seeds" "$found" -type f | wc -l) inputs"
  # The first folder is where libFuzzer writes what it finds; the second is only read.
  if ! "$fuzzer" "$found" "$seeds" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
      -artifact_prefix="build/fuzz/findings/$name-" -print_final_stats=0 >"build/fuzz/findings/$name.log" 2>&1; then
    echo "fuzz: $name FAILED; the end of its log:"
    tail -n 40 "build/fuzz/findings/$name.log"
    failed=1
  fi
done
exit "$failed"
