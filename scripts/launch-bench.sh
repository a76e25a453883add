#!/usr/bin/env bash
# Launch to the town in the window: the optimised game started on a new game in a virtual display of its
# own (scripts/with-xvfb.sh, Mesa's software renderer, 540x960), timed from the launch, the display's
# start included, to its log's "Loaded Town1GameScene" (the town's first frame is drawn in that frame,
# under the loading cover, which lifts on the next). The start-up rules hold the cover up two seconds of
# that; docs/performance.md says where the rest goes.
#
#   scripts/launch-bench.sh [ROUNDS] [OTHER_TOKENTOWN]
#
# Prints each launch's milliseconds and the median (ROUNDS, default 5). Given another build of the game,
# the two launch alternately, round after round, so that the machine's load falls on both alike. Set
# TT_BENCH_CPUS (a taskset list, such as 10,11) to keep every launch on those cores.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-5}"
other="${2:-}"
# shellcheck source=lib/paired-rounds.sh
. scripts/lib/paired-rounds.sh
command -v Xvfb >/dev/null 2>&1 || { echo "SKIP: Xvfb is not installed (scripts/install-deps.sh)"; exit 77; }
cmake --preset release >/dev/null
cmake --build --preset release -j"${CMAKE_BUILD_PARALLEL_LEVEL:-4}" --target tokentown >/dev/null
pin=()
if [ -n "${TT_BENCH_CPUS:-}" ]; then pin=(taskset -c "$TT_BENCH_CPUS"); fi

# Milliseconds from launching GAME to its town's "Loaded" line; nothing when it never came (30 s).
launch_ms() {
  local game="$1" scratch start line pid elapsed=""
  scratch="$(mktemp -d)"
  mkfifo "$scratch/log"
  start=$EPOCHREALTIME
  "${pin[@]}" scripts/with-xvfb.sh --screen 540x960x24 "$game" --window 540x960 --data-dir "$scratch/data" \
    2>"$scratch/log" >/dev/null &
  pid=$!
  exec 3<"$scratch/log"
  local seen=()
  while IFS= read -r -t 30 -u 3 line; do
    if [[ "$line" == *"Loaded Town1GameScene"* ]]; then
      elapsed=$(((${EPOCHREALTIME/./} - ${start/./}) / 1000))
      break
    fi
    seen+=("$line")
  done
  if [ -z "$elapsed" ]; then
    echo "$game never logged Loaded Town1GameScene; its output:" >&2
    printf '  %s\n' "${seen[@]}" >&2
  fi
  # The game saves and quits on the signal; its last lines are read so that none of them blocks it.
  kill -TERM "$pid" 2>/dev/null || true
  cat <&3 >/dev/null || true
  exec 3<&-
  wait "$pid" 2>/dev/null || true
  rm -rf "$scratch"
  echo "$elapsed"
}

this_launch() { launch_ms build/release/src/app/tokentown; }
other_launch() { launch_ms "$other"; }

if [ -n "$other" ]; then
  paired_rounds "$rounds" "other" "this" other_launch this_launch
  exit 0
fi
runs="$(mktemp)"
trap 'rm -f "$runs"' EXIT
for round in $(seq 1 "$rounds"); do
  ms="$(this_launch)"
  [ -n "$ms" ] || { echo "FAIL: the game never logged Loaded Town1GameScene"; exit 1; }
  echo "launch $round: $ms ms"
  echo "$ms" >>"$runs"
done
echo "median: $(median <"$runs") ms"
