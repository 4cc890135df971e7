#!/usr/bin/env bash
# The manual page as groff formats it, with every warning on: none.
#   groff_test.sh MANUAL_PAGE
set -euo pipefail
if ! command -v groff >/dev/null; then
  echo "skipped: groff is not installed"
  [[ -n ${STUDENT_REPORT_REQUIRE_TOOLS:-} ]] && exit 1
  exit 77
fi
warnings=$(groff -ww -z -t -man "$1" 2>&1)
[[ -z $warnings ]] || { echo "$warnings"; exit 1; }
echo "groff: no warning"
