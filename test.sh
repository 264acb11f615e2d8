#!/usr/bin/env bash
# Builds Quillora and runs every test twice: in a plain build and in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

jobs=$(nproc)

run_tree() {
  local dir=$1; shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja "$@"
  fi
  cmake --build "$dir" -j "$jobs"
  # The tests draw with SDL's software renderer and play through a recording
  # stand-in, so they need neither a display nor a sound card.
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

run_tree build -DCMAKE_BUILD_TYPE=RelWithDebInfo
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_tree build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUILLORA_SANITIZE=ON
