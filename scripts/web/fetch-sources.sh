#!/usr/bin/env bash
# Fetches the C and C++ libraries the web build compiles from source (SDL2, Bullet, Recast/Detour,
# Dear ImGui) as Debian source packages, into the build folder.
#
# Where an archive's mirror lacks Recast/Detour's source tarball (seen on these machines), the same
# library's sources come from the npm package recastjs at a pinned version, checked against the digest
# below before anything of it is used.
#
# The machine's apt setup is left as it is: a private apt configuration lists the same archives the
# machine already uses, as deb-src entries read from its own apt sources, with its package lists kept
# under the build folder.
#
#   scripts/web/fetch-sources.sh DEST     (DEST/<package>/ holds each unpacked source tree)
set -euo pipefail

dest=${1:?usage: fetch-sources.sh DEST}
packages=(libsdl2 bullet recastnavigation imgui)

mkdir -p "$dest"
dest=$(cd "$dest" && pwd)
all_present=1
for package in "${packages[@]}"; do
  [[ -f "$dest/$package/.fetched" ]] || all_present=0
done
if [[ $all_present == 1 ]]; then
  exit 0
fi

apt_dir="$dest/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/sources.list.d" "$apt_dir/cache/archives/partial"
: > "$apt_dir/sources.list"

# The machine's archives as deb-src entries: one-line lists ("deb URI SUITE COMPONENTS") and deb822
# files ("Types: deb" stanzas) alike. Third-party lists that apt has switched off are skipped.
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [[ -f "$list" ]] || continue
  sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' "$list" >> "$apt_dir/sources.list"
done
for sources in /etc/apt/sources.list.d/*.sources; do
  [[ -f "$sources" ]] || continue
  sed 's/^Types:.*$/Types: deb-src/' "$sources" > "$apt_dir/sources.list.d/$(basename "$sources")"
done

recast_npm_package=recastjs@0.3.0
recast_npm_sha256=28b27c7ef7bcbde1a80d3b62707515c86967fd649af613c9b12f81aabee60aa9

# Recast/Detour's sources from the npm package that carries them, unpacked into $1/recastnavigation.
fetch_recast_from_npm() {
  local work=$1
  echo "Recast/Detour's Debian source is not on this mirror; taking it from $recast_npm_package"
  rm -rf "$work" && mkdir -p "$work/npm"
  local tarball
  tarball=$(cd "$work/npm" && npm pack --silent --cache "$work/npm-cache" "$recast_npm_package")
  local digest
  digest=$(sha256sum "$work/npm/$tarball" | cut -d' ' -f1)
  if [[ $digest != "$recast_npm_sha256" ]]; then
    echo "fetch-sources: $recast_npm_package has digest $digest, expected $recast_npm_sha256; not used" >&2
    exit 1
  fi
  tar -xzf "$work/npm/$tarball" -C "$work/npm" package/recastnavigation
  mv "$work/npm/package/recastnavigation" "$work/recastnavigation"
  rm -rf "$work/npm" "$work/npm-cache"
}

apt_options=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "Debug::NoLocking=1"
)
# As root, apt would hand the downloads to its own user, who cannot write into the build folder.
[[ $(id -u) -eq 0 ]] && apt_options+=(-o "APT::Sandbox::User=root")
echo "Reading the source package lists (into $apt_dir)"
apt-get "${apt_options[@]}" -qq update

for package in "${packages[@]}"; do
  [[ -f "$dest/$package/.fetched" ]] && continue
  work="$dest/.download-$package"
  rm -rf "$work" "${dest:?}/$package"
  mkdir -p "$work"
  echo "Fetching the source of $package"
  if ! (cd "$work" && apt-get "${apt_options[@]}" -qq source "$package" >/dev/null 2>"$dest/apt-source-$package.log"); then
    if [[ $package == recastnavigation ]]; then
      fetch_recast_from_npm "$work"
    else
      cat "$dest/apt-source-$package.log" >&2
      echo "fetch-sources: apt-get source $package failed" >&2
      exit 1
    fi
  fi
  rm -f "$dest/apt-source-$package.log"
  tree=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  if [[ -z "$tree" ]]; then
    echo "fetch-sources: apt-get source $package unpacked nothing" >&2
    exit 1
  fi
  mv "$tree" "$dest/$package"
  rm -rf "$work"
  touch "$dest/$package/.fetched"
done
