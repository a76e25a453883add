#!/usr/bin/env bash
# Installs a build into a temporary prefix and plays the installed game headless from another
# directory: the programs, the assets, the desktop entry and the icon are where the desktop looks for
# them, and the installed game finds its assets without the source tree's help.
#
#   scripts/install-test.sh BUILD_DIR
#
# Exit codes: 0 passed, 1 failed.
set -euo pipefail

build="$(cd "${1:?usage: install-test.sh BUILD_DIR}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix with space"
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }

for file in bin/tokentown bin/tokentown-save share/tokentown/assets/scenes/Town1GameScene.json \
            share/tokentown/assets/icon/tokentown.svg share/applications/tokentown.desktop \
            share/icons/hicolor/scalable/apps/tokentown.svg share/icons/hicolor/256x256/apps/tokentown.png \
            share/tokentown/assets/localisation/ja.json share/tokentown/assets/fonts/DejaVuSans-Bold.ttf \
            share/tokentown/assets/fonts/ja.otf; do
  [ -e "$prefix/$file" ] || fail "$file is not installed"
done
entry="$prefix/share/applications/tokentown.desktop"
grep -qx "Exec=\"$prefix/bin/tokentown\"" "$entry" || fail "the desktop entry does not start the installed game: $(grep ^Exec "$entry")"
grep -qx "Icon=tokentown" "$entry" || fail "the desktop entry has no icon"

# Elsewhere, with nothing pointing at the source tree; the source tree's assets are the last resort of
# the lookup, so the log line tells which ones it took.
mkdir -p "$work/elsewhere" "$work/data"
cd "$work/elsewhere"
env -u TT_ASSETS_DIR "$prefix/bin/tokentown" --headless --frames 240 --data-dir "$work/data" >"$work/run.log" 2>&1 ||
  { cat "$work/run.log"; fail "the installed game did not run"; }
grep -qF "[info] Assets in $prefix/share/tokentown/assets" "$work/run.log" ||
  { cat "$work/run.log"; fail "the installed game did not use the installed assets"; }
grep -q "main_scene_loaded" "$work/data/analytics.jsonl" || fail "the installed game did not load its town"
"$prefix/bin/tokentown-save" dump "$work/data/save.dat" >/dev/null || fail "the installed save tool cannot read the save"
echo "PASS: installed into a temporary prefix and played headless from $work/elsewhere"
