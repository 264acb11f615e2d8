#!/usr/bin/env bash
# Builds the Debian package of the build tree with CPack, lists its contents
# and its Depends line, and checks that it holds what the install lays out,
# that its dependencies were found on the linked libraries and on those the
# app loads by name, and that lintian finds no error in it (its warnings are
# listed).
#
# Usage: package_test.sh BUILD_DIR APP_ID
set -euo pipefail

build=$1
app_id=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Packed with gzip, in a second where xz (the released package's) takes many;
# nothing checked here depends on it.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/*.deb)
[ -f "${debs[0]}" ] || { cat "$work/cpack.log"; fail "cpack made no .deb"; }
deb=${debs[0]}

dpkg-deb -c "$deb" >"$work/contents"
depends=$(dpkg-deb -f "$deb" Depends)
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes, $(wc -l <"$work/contents") entries"
grep -v "/usr/share/quillora/resources/." "$work/contents"
echo "Depends: $depends"

for path in ./usr/bin/quillora \
            "./usr/share/applications/$app_id.desktop" \
            "./usr/share/metainfo/$app_id.metainfo.xml" \
            "./usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
            ./usr/share/quillora/resources/hebrewDB \
            ./usr/share/quillora/resources/privacy.html \
            ./usr/share/doc/quillora/copyright \
            ./usr/share/doc/quillora/changelog.gz \
            ./usr/share/man/man1/quillora.1.gz; do
  grep -q " $path\$" "$work/contents" || fail "the package lacks $path"
done
# SDL_mixer, libcurl and libcrypto (of libssl3) are loaded by name, so only the
# package's own list of them brings their packages in.
for library in libc6 libpng16-16 libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0 libcurl4 libssl3; do
  [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] || fail "Depends lacks $library"
done

# Debian's own judge of a package: an error fails, as does lintian failing to
# run; the warnings and notes are shown.
status=0
lintian --no-cfg --allow-root --display-level ">=info" --fail-on error "$deb" >"$work/lintian" 2>&1 || status=$?
cat "$work/lintian"
[ "$status" -eq 0 ] || fail "lintian ends with status $status on $(basename "$deb"): errors, or it could not run"
