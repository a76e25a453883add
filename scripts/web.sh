#!/usr/bin/env bash
# Builds Token Town for the browser and serves it.
#
#   scripts/web.sh [--port N] [--host ADDR] [--build-only] [--tests]
#
# Installs what is missing (scripts/web/install-deps.sh), fetches the sources of the libraries the
# browser build compiles itself (scripts/web/fetch-sources.sh), builds the game with emscripten into
# build/web/site/ (index.html, tokentown.js, tokentown.wasm, tokentown.data, the manifest, the service
# worker and the icons, each with a precompressed .br and .gz beside it: static files any web host can
# serve) and serves that folder on 127.0.0.1:8080 (--port N) until stopped, printing the address.
# CMAKE_BUILD_PARALLEL_LEVEL=N limits the build to N jobs (default: one per core).
# --host 0.0.0.0 serves it to the local network, so a phone on the same network can open it.
# --build-only stops after the build. --tests also builds the engine and game unit tests as WebAssembly
# (build/web/cmake; `ctest --test-dir build/web/cmake` runs them under Node).
set -euo pipefail
cd "$(dirname "$0")/.."

port=8080
host=127.0.0.1
serve=1
tests=OFF
while [[ $# -gt 0 ]]; do
  case "$1" in
    --port) port=${2:?--port needs a number}; shift 2 ;;
    --host) host=${2:?--host needs an address}; shift 2 ;;
    --build-only) serve=0; shift ;;
    --tests) tests=ON; shift ;;
    -h|--help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done

scripts/web/install-deps.sh $([[ $tests == ON ]] && echo --tests)
build=build/web
scripts/web/fetch-sources.sh "$build/sources"

# emscripten's optimiser finds its Node modules through NODE_PATH; the generated programs run under
# this machine's Node, whose built-in fetch would make them look for the wasm over the network.
export NODE_PATH=/usr/share/nodejs
node=$(command -v node)
emcmake cmake -S . -B "$build/cmake" -G Ninja -Wno-dev \
  -DCMAKE_BUILD_TYPE=Release -DTT_BUILD_WEB=ON -DTT_BUILD_DESKTOP=OFF -DTT_BUILD_BENCH=OFF \
  -DTT_BUILD_TESTS="$tests" -DTT_WEB_SOURCES="$PWD/$build/sources" -DTT_WEB_SITE_DIR="$PWD/$build/site" \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$node;--no-experimental-fetch" >/dev/null
cmake --build "$build/cmake" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

echo "The web game is in $build/site:"
for file in tokentown.wasm tokentown.data tokentown.js; do
  printf '  %-15s %6d KiB, %6d KiB as .br, %6d KiB as .gz\n' "$file" $(( $(stat -c %s "$build/site/$file") / 1024 )) \
    $(( $(stat -c %s "$build/site/$file.br") / 1024 )) $(( $(stat -c %s "$build/site/$file.gz") / 1024 ))
done
[[ $serve == 1 ]] || exit 0
exec node scripts/web/serve.mjs --root "$build/site" --host "$host" --port "$port"
