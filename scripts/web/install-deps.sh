#!/usr/bin/env bash
# Installs the Debian packages the web build needs, only those that are missing: the WebAssembly
# toolchain and Node (which runs its optimiser and the wasm tests), apt's source tools for the libraries
# compiled from source, the header-only libraries, the fonts and their cutter, the picture rasteriser and
# the compressors of the site's precompressed files; with --tests
# also Chromium and the unit-test sources for the browser tests.
set -euo pipefail

packages=(
  emscripten dpkg-dev xz-utils ca-certificates
  cmake ninja-build
  libglm-dev nlohmann-json3-dev libstb-dev fonts-dejavu-core librsvg2-bin brotli gzip
  # The fonts, cut at build time to the characters the texts use.
  fonttools fonts-noto-cjk
)
# Node and npm from Debian, unless the machine has them already (from Debian or elsewhere).
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  packages+=(nodejs npm)
fi
if [[ ${1:-} == --tests ]]; then
  packages+=(chromium googletest)
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
