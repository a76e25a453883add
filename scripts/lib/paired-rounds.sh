# Sourced by the frame benchmarks that set two sides of the same frame against each other: the sides run
# alternately, round after round, so that the machine's load falls on both alike.
#   paired_rounds ROUNDS "LABEL A" "LABEL B" MEASURE_A MEASURE_B
# MEASURE_A and MEASURE_B are commands given the round's number that print one median frame time in ms.
# Prints each round, then each side's median of medians and the ratio B / A; exits 1 when a side
# printed nothing.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

paired_rounds() {
  local rounds="$1" labelA="$2" labelB="$3" measureA="$4" measureB="$5"
  local sides round a b
  sides="$(mktemp -d)"
  : >"$sides/a" && : >"$sides/b"
  for round in $(seq 1 "$rounds"); do
    a="$("$measureA" "$round")"
    b="$("$measureB" "$round")"
    [ -n "$a" ] && [ -n "$b" ] || { echo "FAIL: a run printed no median"; rm -rf "$sides"; exit 1; }
    echo "round $round: $labelA $a ms, $labelB $b ms"
    echo "$a" >>"$sides/a"
    echo "$b" >>"$sides/b"
  done
  a="$(median <"$sides/a")"
  b="$(median <"$sides/b")"
  rm -rf "$sides"
  echo "$labelA: median $a ms; $labelB: median $b ms; ratio $(awk -v b="$b" -v a="$a" 'BEGIN { printf "%.3f", b / a }')"
}

# What both need first: xvfb-run and jq, the optimised game and its save tool, a scratch folder (`work`,
# removed at exit) and in it a new game whose tutorial is over (`$work/new.dat`). Sets `build` to the
# programs' folder.
frame_bench_setup() {
  local needed
  for needed in xvfb-run jq; do
    command -v "$needed" >/dev/null 2>&1 || { echo "SKIP: $needed is not installed (scripts/install-deps.sh)"; exit 77; }
  done
  cmake --preset release >/dev/null
  cmake --build --preset release -j"${CMAKE_BUILD_PARALLEL_LEVEL:-4}" --target tokentown tokentown-save
  build=build/release/src/app
  work="$(mktemp -d)"
  # shellcheck disable=SC2064  # the folder is known now
  trap "rm -rf '$work'" EXIT
  "$build/tokentown-save" new "$work/new.dat" FinishedTutorial
}
