#!/usr/bin/env bash
# The program's own code takes nothing from the heap: no object of its
# libraries calls malloc and its kin or operator new.
#   no_heap_test.sh NM LIBRARY...
set -euo pipefail
nm=$1
shift
found=$("$nm" -u "$@" | grep -E ' (malloc|calloc|realloc|free|strdup|_Zn[wa][jmy].*)$' || true)
if [[ -n $found ]]; then
  echo "the program's code uses the heap:"
  echo "$found"
  exit 1
fi
echo "no heap in: $*"
