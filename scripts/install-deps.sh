#!/usr/bin/env bash
# Installs the Debian packages Token Town builds, runs and tests with, only those that are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libepoxy-dev libimgui-dev libstb-dev fonts-dejavu-core librsvg2-bin
  # The game's fonts are cut at build time to the characters its texts use (Japanese, Korean and
  # Chinese from Noto CJK).
  fonttools fonts-noto-cjk
  libbullet-dev librecast-dev libglm-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri jq
  librsvg2-bin
  libdbus-1-dev dbus-daemon libnotify-bin systemd
  libx11-dev xdotool
  # The test command fuzzes every file reader with libFuzzer.
  clang libclang-rt-14-dev
)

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
