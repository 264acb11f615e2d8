#!/usr/bin/env bash
# The libraries the app loads by name when first wanted must not be loaded
# with it at every start, neither named by the executable nor brought in by a
# library it links: ldd lists neither them nor what they would bring.
#
# Usage: startup_libraries_test.sh EXECUTABLE LIBRARY...
set -euo pipefail

executable=$1
shift

libraries=$(ldd "$executable") || { echo "FAIL: ldd cannot read $executable" >&2; exit 1; }
status=0
for library in "$@"; do
  if grep -qF "$library =>" <<<"$libraries"; then
    echo "FAIL: $executable loads $library at start" >&2
    status=1
  fi
done
exit $status
