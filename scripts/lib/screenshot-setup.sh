# Sourced by the scripts that take the game's pictures in a virtual display: checks the commands they
# need, builds the game's tools when the default release build lacks them, and sets up a scratch folder
# (removed at exit), software rendering and the output folder.
#   screenshot_setup BUILD OUT COMMANDS... -- TOOLS...
# Leaves `work` (the scratch folder). Exits 77 when a command is missing, 1 when a build other than
# build/release lacks a tool.
screenshot_setup() {
  local build="$1" out="$2"
  shift 2
  local commands=() tools=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do commands+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  tools=("$@")
  local needed
  for needed in "${commands[@]}"; do
    if ! command -v "$needed" >/dev/null 2>&1; then
      echo "SKIP: $needed is not installed (scripts/install-deps.sh)"
      exit 77
    fi
  done
  local missing=0 tool
  for tool in "${tools[@]}"; do [ -x "$build/src/app/$tool" ] || missing=1; done
  if [ "$missing" -ne 0 ]; then
    if [ "$build" = "build/release" ]; then
      cmake --preset release >/dev/null
      cmake --build --preset release -j"${CMAKE_BUILD_PARALLEL_LEVEL:-6}" --target "${tools[@]}"
    else
      echo "FAIL: $build lacks one of ${tools[*]}; build them first"
      exit 1
    fi
  fi
  work="$(mktemp -d)"
  # shellcheck disable=SC2064  # the folder is known now
  trap "rm -rf '$work'" EXIT
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
  export LIBGL_ALWAYS_SOFTWARE=1
  mkdir -p "$out"
}
