#!/usr/bin/env bash
# The version lives in CMake's project() alone: the program's --version,
# the manual's title line, the Debian changelog's last entry and the names
# the README gives the artefacts all say the same.
#   version_test.sh SOURCE_DIR PROGRAM VERSION
set -euo pipefail
source=$1
program=$2
version=$3
status=0
differs() {
  echo "$1 says $2, the project $version"
  status=1
}

said=$("$program" --version | sed -n '1s/^student-report //p')
[[ $said == "$version" ]] || differs "--version" "$said"

for page in student-report.1 student-report.ru.1; do
  said=$(sed -n 's/^\.TH STUDENT-REPORT 1 [^ ]* "student-report \([^"]*\)".*/\1/p' \
    "$source/docs/$page")
  [[ $said == "$version" ]] || differs "the .TH of $page" "$said"
done

said=$(sed -n '1s/^student-report (\([^-]*\)-[0-9]*).*/\1/p' "$source/packaging/changelog.Debian")
[[ $said == "$version" ]] || differs "the Debian changelog" "$said"

while read -r said; do
  [[ $said == "$version" ]] || differs "the README" "$said"
done < <(grep -o 'student-report[-_][0-9][0-9.]*[0-9]' "$source/README.md" | sed 's/^student-report[-_]//')

[[ $status -eq 0 ]] && echo "version $version everywhere"
exit "$status"
