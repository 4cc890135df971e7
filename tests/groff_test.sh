#!/usr/bin/env bash
# The manual page as groff formats it, with every warning on: none.
#   groff_test.sh MANUAL_PAGE [GROFF_OPTION...]
set -euo pipefail
. "$(dirname "$0")/skip.sh"
command -v groff >/dev/null || skip_because "groff is not installed"
warnings=$(groff -ww -z -t -man "${@:2}" "$1" 2>&1)
[[ -z $warnings ]] || { echo "$warnings"; exit 1; }
echo "groff: no warning"
