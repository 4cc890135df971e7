#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a temporary root and runs the
# command from there on the sample roster.
#   package_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/package/student-report_*.deb)
echo "package: $(basename "$deb")"
dpkg-deb --field "$deb" Package Version Architecture Depends
dpkg-deb --field "$deb" Depends | grep -q libc6 || { echo "no dependency on libc6"; exit 1; }

dpkg-deb -x "$deb" "$work/root"
binary=$work/root/usr/bin/student-report
manual=$work/root/usr/share/man/man1/student-report.1.gz
[[ -x $binary ]] || { echo "missing /usr/bin/student-report"; exit 1; }
zcat "$manual" | grep -q '^\.SH EXIT STATUS' || { echo "manual page incomplete"; exit 1; }
zcat "$work/root/usr/share/man/ru/man1/student-report.1.gz" | grep -q '^\.SH "КОД ЗАВЕРШЕНИЯ"' ||
  { echo "Russian manual page missing or incomplete"; exit 1; }

mkdir "$work/run"
cp "$work/root/usr/share/doc/student-report/examples/input.txt" "$work/run/"
status=0
(cd "$work/run" && "$binary" </dev/null >report.txt) || status=$?
[[ $status -eq 0 ]] || { echo "installed program ended with $status"; exit 1; }
cmp "$work/run/report.txt" "$source/tests/fixtures/sample_report.txt"
echo "installed program wrote the sample report"
# The sample spreadsheet beside it makes that same input.txt.
examples=$work/root/usr/share/doc/student-report/examples
(cd "$work/run" && "$binary" --convert "$examples/input.csv" from-table.txt >/dev/null)
cmp "$work/run/from-table.txt" "$examples/input.txt"
echo "the installed spreadsheet sample converts into the installed input.txt"

# The manual's examples, as a reader would copy them, run against the
# unpacked package: its paths under the temporary root, the key from
# /dev/null.
mkdir "$work/examples"
zcat "$manual" | sed -n '/^\.SH EXAMPLES/,/^\.SH /p' |
  awk '/^\.EX/ { inside = 1; next } /^\.EE/ { inside = 0; next } inside' |
  sed -e 's/\\-/-/g' -e 's/\\e/\\/g' -e "s|/usr/share/doc|$work/root/usr/share/doc|g" \
    >"$work/examples/commands.sh"
[[ -s $work/examples/commands.sh ]] || { echo "the manual has no examples"; exit 1; }
(cd "$work/examples" && PATH="$work/root/usr/bin:$PATH" bash -e commands.sh </dev/null) \
  >"$work/examples/output.txt" || { echo "the manual's examples fail:"; cat "$work/examples/commands.sh"; exit 1; }
grep -q "Средний балл" "$work/examples/output.txt" ||
  { echo "the manual's examples did not show the report"; exit 1; }
echo "the manual's examples run"
