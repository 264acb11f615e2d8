#!/usr/bin/env bash
# Builds Quillora (installing what is missing) and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build --target quillora
exec build/quillora "$@"
