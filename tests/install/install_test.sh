#!/usr/bin/env bash
# Installs the build into a temporary prefix, validates the menu entry and the
# AppStream metainfo there, and starts the installed app headless from another
# folder, once by the entry's command and once through a link, until the home
# screen is in; the app must have read its resources from the prefix and missed
# none of them. Under Xvfb its window must carry the class the menu entry's
# StartupWMClass names, so that a desktop ties the two together.
#
# Usage: install_test.sh BUILD_DIR APP_ID "ICON_SIZES"
set -euo pipefail

build=$1
app_id=$2
read -r -a icon_sizes <<<"${3//;/ }"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" --strip >"$work/install.log" || { cat "$work/install.log"; fail "install"; }

desktop="$prefix/share/applications/$app_id.desktop"
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
resources="$prefix/share/quillora/resources"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"

grep -qx 'Categories=.*Education;.*' "$desktop" || fail "the menu entry is not in the Education category"
grep -qx "Icon=$app_id" "$desktop" || fail "the menu entry does not name the icon $app_id"
grep -qx "StartupWMClass=$app_id" "$desktop" || fail "the menu entry's StartupWMClass is not $app_id"
grep -qF "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" || fail "the metainfo names no project licence"
grep -q "<screenshot" "$metainfo" || fail "the metainfo has no screenshots"
grep -q "<release version=" "$metainfo" || fail "the metainfo has no release"
for size in "${icon_sizes[@]}"; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  file "$icon" | grep -q "PNG image data, $size x $size," || fail "no $size px icon at $icon"
done
[ -s "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg" ] || fail "no scalable icon"
ls "$prefix/share/doc/quillora/fonts/"*.txt >/dev/null 2>&1 || fail "no font licences under share/doc/quillora/fonts"
head -n1 "$prefix/share/doc/quillora/copyright" | grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
  fail "share/doc/quillora/copyright is not in Debian's machine-readable format"
gzip -t "$prefix/share/doc/quillora/changelog.gz" || fail "no compressed changelog under share/doc/quillora"
man -l "$prefix/share/man/man1/quillora.1.gz" 2>&1 >/dev/null | grep . && fail "the manual page has faults"
[ -s "$resources/privacy.html" ] || fail "no privacy policy among the resources"
file "$prefix/bin/quillora" | grep -q ", stripped" || fail "the installed executable keeps its symbols"

# Starts the app by COMMAND from an empty folder of its own, with documents of
# its own, until it quits by itself after the home screen is in.
run_app() {
  local name=$1; shift
  local here="$work/$name"
  mkdir -p "$here/cwd" "$here/data"
  ( cd "$here/cwd" &&
    XDG_DATA_HOME="$here/data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    QUILLORA_SCREENSHOT="$here/screen.png" QUILLORA_SCREENSHOT_AFTER_MS=2500 \
    timeout 120 "$@" ) >"$here/log" 2>&1 || { cat "$here/log"; fail "$name: the app did not end well"; }
  grep -q "startup: home screen in at" "$here/log" || { cat "$here/log"; fail "$name: the home screen never came in"; }
  grep -qF "sdl: resources from \"$resources\"" "$here/log" || { cat "$here/log"; fail "$name: resources not read from $resources"; }
  if grep -E "media: |recording not found|no resource folder" "$here/log"; then
    fail "$name: a resource was missing"
  fi
  echo "$name: home screen in, resources from $resources"
}

# The menu entry's command, found on the PATH as a desktop finds it.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
read -r -a exec_command <<<"$exec_line"
PATH="$prefix/bin:$PATH" run_app menu-entry "${exec_command[@]}"

mkdir -p "$work/links"
ln -s "$prefix/bin/quillora" "$work/links/quillora"
run_app link "$work/links/quillora"

# The window's class, read from the X server while the app shows its splash.
# There is no window manager under Xvfb, so the window is found by its title
# among the root window's children. The X server's and D-Bus's libraries keep
# memory to the end of the process; the app's own leaks are checked by the
# headless tests.
if command -v xvfb-run >/dev/null && command -v xwininfo >/dev/null; then
  here="$work/window-class"
  mkdir -p "$here/data"
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" XDG_DATA_HOME="$here/data" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy QUILLORA_SCREENSHOT="$here/screen.png" QUILLORA_SCREENSHOT_AFTER_MS=4000 \
    timeout 120 xvfb-run -a -s '-screen 0 1280x800x24' sh -c '
      "$1" >"$2/log" 2>&1 &
      app=$!
      for _ in $(seq 100); do
        xwininfo -root -tree | grep -F "\"Quillora\": (" >"$2/window" && break
        sleep 0.1
      done
      wait $app' sh "$prefix/bin/quillora" "$here" || { cat "$here/log"; fail "window-class: the app did not end well"; }
  [ -s "$here/window" ] || { cat "$here/log"; fail "window-class: no window titled Quillora appeared"; }
  grep -qF "(\"$app_id\" \"$app_id\")" "$here/window" || fail "the window's class is not $app_id: $(cat "$here/window")"
  echo "window-class: $(sed 's/^ *//' "$here/window")"
else
  fail "xvfb-run and xwininfo are needed to read the window's class"
fi
