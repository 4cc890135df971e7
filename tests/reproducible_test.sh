#!/usr/bin/env bash
# Two builds of the last commit, in two directories, a moment apart, give
# the same program and the same Debian package byte for byte.
#   reproducible_test.sh SOURCE_DIR
set -euo pipefail
. "$(dirname "$0")/skip.sh"
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

git -C "$source" rev-parse HEAD >/dev/null 2>&1 || skip_because "not a git checkout"
build() {  # build DIRECTORY
  git clone --quiet "$source" "$1"
  cmake -S "$1" -B "$1/build" -DBUILD_TESTING=OFF >"$1.log"
  cmake --build "$1/build" --parallel >>"$1.log"
  (cd "$1/build" && cpack -G DEB >>"$1.log" 2>&1)
}
build "$work/first"
# Later by the clock, so that a date taken from it rather than from the last
# commit would differ: the time passing is what is tested.
sleep 2
build "$work/second/elsewhere"

status=0
cmp "$work/first/build/student-report" "$work/second/elsewhere/build/student-report" ||
  status=1
cmp "$work"/first/build/student-report_*.deb "$work"/second/elsewhere/build/student-report_*.deb ||
  status=1
[[ $status -eq 0 ]] && echo "both builds are identical"
exit "$status"
