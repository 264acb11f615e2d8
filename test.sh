#!/usr/bin/env bash
# Builds Quillora and runs every test twice: in a plain build and in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer. Installs what is missing first.
#
# The runs of the real app in a window (the tests named *InAWindow*) take minutes,
# most of them waiting out the quiz's pauses. So each tree's window runs start as
# soon as their programs are built and go on beside the rest of the building and
# testing; the check of the tree's log folder runs once all its tests are done.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

jobs=$(nproc)
window_runs='InAWindow'

configure() {
  local dir=$1; shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja "$@"
  fi
}

# The tests draw with SDL's software renderer and play through a recording
# stand-in, so they need neither a display nor a sound card.
run_ctest() {
  local dir=$1; shift
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --test-dir "$dir" --output-on-failure "$@"
}

# Empties the tree's log folder and starts its window runs in the background,
# their output kept in the tree until the end.
start_window_runs() {
  local dir=$1
  run_ctest "$dir" -R '^ClearTestLogs$' >/dev/null
  run_ctest "$dir" -R "$window_runs" -FA '.*' -j 3 >"$dir/window-runs.log" 2>&1 &
  window_pid[$dir]=$!
}

# The tree's other tests, with the log folder left to start_window_runs and
# finish_tree.
run_other_tests() {
  local dir=$1
  run_ctest "$dir" -E "$window_runs|^ClearTestLogs\$|^NoSecretInAnyLogLine\$" -FA quillora_logs -j "$jobs"
}

# Waits for the window runs, shows them, and scans the tree's log folder.
failed=()
finish_tree() {
  local dir=$1 status=0
  wait "${window_pid[$dir]}" || status=$?
  cat "$dir/window-runs.log"
  [ "$status" -eq 0 ] || failed+=("$dir: the window runs")
  run_ctest "$dir" -R '^NoSecretInAnyLogLine$' -FA '.*' || failed+=("$dir: the log check")
}

declare -A window_pid
# A step that fails ends the script; the tests it left running end with it.
trap 'jobs -p | xargs -r kill 2>/dev/null' EXIT

configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
start_window_runs build

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The benchmarks are built in the plain tree, whose generated assets serve both.
configure build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUILLORA_SANITIZE=ON -DQUILLORA_BUILD_BENCH=OFF \
  -DQUILLORA_ASSETS_FROM="$PWD/build"
cmake --build build-sanitize -j "$jobs" --target quillora window_run_tests
start_window_runs build-sanitize
# The plain tree's other tests run beside the rest of the sanitizer tree's
# building, after the window runs' programs, so that those start early.
run_other_tests build >build/other-tests.log 2>&1 &
plain_pid=$!
cmake --build build-sanitize -j "$jobs"
run_other_tests build-sanitize || failed+=("build-sanitize: the tests")

status=0
wait "$plain_pid" || status=$?
cat build/other-tests.log
[ "$status" -eq 0 ] || failed+=("build: the tests")
finish_tree build
finish_tree build-sanitize

if [ ${#failed[@]} -gt 0 ]; then
  printf 'FAILED: %s\n' "${failed[@]}" >&2
  exit 1
fi
