#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Quillora need,
# but only those that are not installed yet, so a second run costs nothing.
set -euo pipefail

packages=(
  # toolchain
  g++ cmake ninja-build pkg-config
  # libraries the app links
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev
  libsqlite3-dev libcurl4-openssl-dev libssl-dev nlohmann-json3-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
  # a learner's run by keys in a real window: keys through the X server's XTest
  libx11-dev libxtst-dev
  # the Twitter stand-in checks signatures with oauthlib (run by /usr/bin/python3)
  python3-oauthlib
  # a real browser signs in to that stand-in in one test: Chromium, headless
  chromium
  # the install and package tests: entry and metainfo validators, dpkg-shlibdeps,
  # file to tell the installed files' kinds, Debian's package checker, man to read
  # the manual page, and xwininfo to read the window's class under Xvfb
  appstream desktop-file-utils dpkg-dev file lintian man-db x11-utils
  # asset generation: script fonts, voices, encoders, vector rendering
  culmus culmus-fancy fonts-noto-core fonts-noto-extra fonts-sil-ezra fonts-dejavu-core
  espeak-ng lame librsvg2-bin sqlite3
  # the furniture generator: standard-library Python and fc-match to find its fonts
  python3 fontconfig
)
# The scheduler's test compares it with ts-fsrs, which Node.js runs and npm
# installs. A machine may carry a Node.js of its own that bundles npm and
# conflicts with Debian's npm package; then it serves as it is.
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
