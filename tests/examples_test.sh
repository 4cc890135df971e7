#!/usr/bin/env bash
# The examples stay true: the UTF-8 copy of the sample turns into
# examples/input.txt byte for byte by the recipe it gives, and every roster
# of examples/mistakes gives the transcript beside it, with the status its
# last line names.
#   examples_test.sh SOURCE_DIR PROGRAM
set -euo pipefail
source=$1
program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The recipe, as input-utf8.txt and the README give it.
(cd "$source/examples" &&
  grep -v '^#' input-utf8.txt | iconv -f utf-8 -t cp866 | sed 's/$/\r/' >"$work/input.txt")
cmp "$work/input.txt" "$source/examples/input.txt"
echo "input-utf8.txt makes input.txt"

status=0
for example in "$source"/examples/mistakes/*/; do
  name=$(basename "$example")
  mkdir "$work/$name"
  cp "$example/input.txt" "$work/$name/"
  ended=0
  (cd "$work/$name" && "$program" </dev/null >report.txt 2>/dev/null) || ended=$?
  expected=$(sed -n 's/.*Runtime error \([0-9]*\) at.*/\1/p' "$example/report.txt")
  expected=$((10#${expected:-0}))
  if ! cmp -s "$work/$name/report.txt" "$example/report.txt" || ((ended != expected)); then
    echo "$name: status $ended (expected $expected), or another transcript"
    status=1
  fi
done
[[ $status -eq 0 ]] && echo "every roster of examples/mistakes gives its transcript"
exit "$status"
