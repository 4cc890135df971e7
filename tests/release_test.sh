#!/usr/bin/env bash
# A release: scripts/release twice, in two places, a moment apart, gives the
# same bytes; every artefact is there, named by the one version, holds what
# it should, and SHA256SUMS checks.
#   release_test.sh SOURCE_DIR
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$source/scripts/release" "$work/first" >"$work/first.log" 2>&1 ||
  { cat "$work/first.log"; exit 1; }
# The second elsewhere, a moment later, by a caller with another umask,
# time zone and locale. The moment is part of the test, not a wait for
# anything: a date taken from the clock instead of the last commit would
# differ.
sleep 2
mkdir -p "$work/second/elsewhere"
(umask 077 && TZ=Asia/Kolkata LC_ALL=C LANG=ru_RU.UTF-8 \
  "$source/scripts/release" "$work/second/elsewhere") >"$work/second.log" 2>&1 ||
  { cat "$work/second.log"; exit 1; }
# A release goes into an empty directory only.
if "$source/scripts/release" "$work/first" >/dev/null 2>&1; then
  echo "a release into a directory that is not empty was made"
  exit 1
fi

# The version, as the package built says it.
version=$(dpkg-deb -f "$work"/first/student-report_*_amd64.deb Version)
version=${version%-*}
expected="SHA256SUMS
student-report-$version-linux-x86_64.tar.gz
student-report-$version-web.zip
student-report-$version-windows-x64.zip
student-report-$version.tar.gz
student-report_$version-1_amd64.deb
student-report_$version-1_arm64.deb"
listed=$(cd "$work/first" && ls -1)
[[ $listed == "$expected" ]] || { echo "the release holds:"; echo "$listed"; exit 1; }
status=0
for artefact in $listed; do
  cmp "$work/first/$artefact" "$work/second/elsewhere/$artefact" || status=1
done
(cd "$work/first" && sha256sum --quiet -c SHA256SUMS)
# What someone who downloaded one of them checks.
mkdir "$work/one"
cp "$work/first/SHA256SUMS" "$work/first/student-report-$version-windows-x64.zip" "$work/one/"
(cd "$work/one" && sha256sum --quiet -c --ignore-missing SHA256SUMS)

# Every directory in every artefact is 0755, every file 0644 or 0755.
modes() {  # the modes of an archive's entries, one a line
  case $1 in
    *.deb) dpkg-deb -c "$1" | awk '{ print $1 }' ;;
    *.tar.gz) tar -tvzf "$1" | awk '{ print $1 }' ;;
    *.zip) zipinfo "$1" | awk '/^[d-]/ { print $1 }' ;;
  esac
}
for artefact in "$work"/first/*.deb "$work"/first/*.tar.gz "$work"/first/*.zip; do
  odd=$(modes "$artefact" | grep -vxE 'drwxr-xr-x|-rw-r--r--|-rwxr-xr-x' | sort -u || true)
  [[ -z $odd ]] || { echo "$(basename "$artefact") has entries of modes $odd"; status=1; }
done

# What each holds.
for arch in amd64 arm64; do
  deb=$work/first/student-report_$version-1_$arch.deb
  [[ $(dpkg-deb --field "$deb" Architecture) == "$arch" ]] || { echo "$deb: not $arch"; status=1; }
  dpkg-deb --field "$deb" Depends | grep -q '^libc6' || { echo "$deb: no libc6"; status=1; }
done
file -b "$(dpkg-deb --fsys-tarfile "$work/first/student-report_$version-1_arm64.deb" |
  tar -x -C "$work" ./usr/bin/student-report && echo "$work/usr/bin/student-report")" |
  grep -q 'ARM aarch64' || { echo "the arm64 package holds no arm64 program"; status=1; }

# The amd64 program users install is as hardened as the one the tests
# build: a release build optimises further, and must keep its checks.
if command -v hardening-check >/dev/null; then
  mkdir "$work/amd64-root"
  dpkg-deb -x "$work/first/student-report_$version-1_amd64.deb" "$work/amd64-root"
  hardening-check --nocfprotection "$work/amd64-root/usr/bin/student-report" ||
    { echo "the amd64 package's program is not hardened"; status=1; }
fi

tar -tzf "$work/first/student-report-$version.tar.gz" >"$work/source.list"
grep -qx "student-report-$version/CMakeLists.txt" "$work/source.list" || status=1
if grep -E '/build(-[^/]*)?/' "$work/source.list"; then echo "the source holds build trees"; status=1; fi

mkdir "$work/linux"
tar -xzf "$work/first/student-report-$version-linux-x86_64.tar.gz" -C "$work/linux"
linux=$work/linux/student-report-$version-linux-x86_64
[[ $(cd "$linux" && LC_ALL=C ls | tr '\n' ' ') == "LICENSE input-utf8.txt input.csv input.txt mistakes student-report student-report.1.gz student-report.ru.1.gz " ]] ||
  { echo "the Linux tarball holds: $(ls "$linux")"; status=1; }
file -b "$linux/student-report" | grep -Eq 'static(-pie)? linked' ||
  { echo "the Linux binary is not static: $(file -b "$linux/student-report")"; status=1; }
(cd "$linux" && ./student-report </dev/null >report.txt) && cmp "$linux/report.txt" "$source/tests/fixtures/sample_report.txt" ||
  { echo "the static program did not write the sample report"; status=1; }

mkdir "$work/windows"
(cd "$work/windows" && unzip -q "$work/first/student-report-$version-windows-x64.zip")
[[ $(cd "$work/windows/student-report-$version-windows-x64" && LC_ALL=C ls | tr '\n' ' ') == "HOW-TO-RUN.ru.txt HOW-TO-RUN.txt LICENSE input-utf8.txt input.csv input.txt mistakes student-report.exe " ]] ||
  { echo "the zip holds: $(ls "$work/windows"/*)"; status=1; }

mkdir "$work/web"
(cd "$work/web" && unzip -q "$work/first/student-report-$version-web.zip")
[[ $(cd "$work/web/student-report-$version-web" && LC_ALL=C ls | tr '\n' ' ') == "HOW-TO-OPEN.ru.txt HOW-TO-OPEN.txt LICENSE.txt favicon.svg index.html input-utf8.txt input.csv input.txt mistakes page.css page.js page.js.map program.js student-report.js xterm-LICENSE.txt xterm.css xterm.js " ]] ||
  { echo "the web zip holds: $(ls "$work/web"/*)"; status=1; }

[[ $status -eq 0 ]] && echo "two releases, byte for byte the same, each artefact as it should be"
exit "$status"
