#!/usr/bin/env bash
# Builds the Debian package and runs lintian on it, at every level, and
# hardening-check on its binary.
#   lintian_test.sh BUILD_DIR
set -euo pipefail
. "$(dirname "$0")/skip.sh"
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

command -v lintian >/dev/null || { echo "lintian is not installed"; exit 1; }
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/student-report_*.deb)

# Every level, pedantic included. The one tag the package cannot avoid,
# initial-upload-closes-no-bugs, is overridden in the package itself, with
# its reason.
mkdir "$work/tmp"
TMPDIR=$work/tmp lintian -EvIL +pedantic --show-overrides --tag-display-limit 0 --allow-root "$deb" \
  >"$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
if grep -E '^[EWIPX]: ' "$work/lintian.log"; then
  echo "lintian found the above"
  exit 1
fi
grep -q '^O: .*initial-upload-closes-no-bugs' "$work/lintian.log" ||
  { echo "the package's lintian override was not seen"; exit 1; }

# The hardening of the packaged binary, as Debian's checker sees it.
command -v hardening-check >/dev/null ||
  skip_because "hardening-check is not installed (devscripts)"
# Control-flow protection is asked of the compiler, but Debian 12's C library
# start files carry no such marking, so no program linked with them can
# have it: not checked. Stack clash shows as "unknown" where no function has
# a frame large enough to need probes, which is no failure.
dpkg-deb -x "$deb" "$work/root"
hardening-check --nocfprotection "$work/root/usr/bin/student-report"
echo "lintian: clean at every level; hardening-check: passed"
