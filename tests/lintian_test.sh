#!/usr/bin/env bash
# Builds the Debian package and runs lintian on it: no error and no warning
# but those that no binary package built outside Debian's archive can
# avoid.
#   lintian_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

command -v lintian >/dev/null || { echo "lintian is not installed"; exit 1; }
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/student-report_*.deb)

# bogus-mail-host*: the project has no public mail address yet.
# initial-upload-closes-no-bugs: only an upload to the archive closes its
# ITP bug.
allowed='bogus-mail-host|bogus-mail-host-in-debian-changelog|initial-upload-closes-no-bugs'
# lintian keeps its temporary files where TMPDIR says: in the scratch
# directory, so that none is left behind.
mkdir "$work/tmp"
TMPDIR=$work/tmp lintian --allow-root --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1 ||
  true
cat "$work/lintian.log"
if grep -E '^[EW]: ' "$work/lintian.log" | grep -Ev ": ($allowed)( |$)"; then
  echo "lintian found the above"
  exit 1
fi
echo "lintian: clean"
