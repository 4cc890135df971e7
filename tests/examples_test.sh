#!/usr/bin/env bash
# The examples stay true: the UTF-8 copy of the sample and the sample as a
# spreadsheet's export convert into examples/input.txt byte for byte, and every roster of examples/mistakes
# gives the transcript beside it, with the status its last line names, and
# the check's findings beside it.
#   examples_test.sh SOURCE_DIR PROGRAM
set -euo pipefail
source=$1
program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# As the README tells a student to make input.txt.
(cd "$work" && "$program" --convert "$source/examples/input-utf8.txt" input.txt)
cmp "$work/input.txt" "$source/examples/input.txt"
echo "input-utf8.txt converts into input.txt"

# The same roster as other programs save it, made by iconv: each converts
# into the same bytes with status 0, the single-byte ones with a note of
# the guess; and again with iconv's name for the set given to --from.
grep -v '^#' "$source/examples/input-utf8.txt" >"$work/roster-utf8.txt"
for charset in UTF-16 UTF-16LE UTF-16BE UTF-32 UTF-32LE UTF-32BE CP1251 KOI8-R KOI8-U \
  CP1125 MAC-CYRILLIC CP866; do
  iconv -f UTF-8 -t "$charset" "$work/roster-utf8.txt" >"$work/roster-$charset.txt"
  case $charset in UTF-*) note=0 ;; *) note=1 ;; esac
  for from in "" "--from=$charset"; do
    converted=0
    # shellcheck disable=SC2086 # no --from is no word
    "$program" --convert $from "$work/roster-$charset.txt" "$work/input-$charset.txt" \
      >"$work/said.txt" || converted=$?
    if [[ -n $from ]]; then note=0; fi
    if ((converted != 0)) || (($(grep -c ': note: read as ' "$work/said.txt") != note)) ||
      ! cmp -s "$work/input-$charset.txt" "$source/examples/input.txt"; then
      echo "the roster in $charset converts ${from:-by the guess} with status $converted (expected 0), or into other bytes:"
      cat "$work/said.txt"
      exit 1
    fi
    rm "$work/input-$charset.txt"
  done
done
echo "the roster in UTF-16, UTF-32 and every single-byte set converts into input.txt"

# The sample as a spreadsheet holds it, as Excel saves it: "CSV UTF-8" (the
# example itself), "CSV" in Windows-1251 and "Unicode text", UTF-16 LE with
# Tabs; each converts into the same bytes with status 0, Windows-1251 with
# the guess told in a note.
tail -c +4 "$source/examples/input.csv" >"$work/table.csv"
iconv -f UTF-8 -t CP1251 "$work/table.csv" >"$work/table-1251.csv"
{
  printf '\xFF\xFE'
  tr ';' '\t' <"$work/table.csv" | iconv -f UTF-8 -t UTF-16LE
} >"$work/table-unicode.txt"
for table in "$source/examples/input.csv" "$work/table-1251.csv" "$work/table-unicode.txt"; do
  converted=0
  "$program" --convert "$table" "$work/input-table.txt" >"$work/said.txt" || converted=$?
  case $table in *1251*) note=1 ;; *) note=0 ;; esac
  if ((converted != 0)) || (($(grep -c ': note: read as ' "$work/said.txt") != note)) ||
    ! cmp -s "$work/input-table.txt" "$source/examples/input.txt"; then
    echo "$(basename "$table") converts with status $converted (expected 0), or into other bytes:"
    cat "$work/said.txt"
    exit 1
  fi
  rm "$work/input-table.txt"
done
echo "input.csv, as Excel's CSV UTF-8, CSV and Unicode text, converts into input.txt"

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
  checked=0
  (cd "$work/$name" && "$program" --check >check.txt) || checked=$?
  if ! cmp -s "$work/$name/check.txt" "$example/check.txt" || ((checked != 1)); then
    echo "$name: the check ends with $checked (expected 1), or finds other things:"
    diff "$example/check.txt" "$work/$name/check.txt" || true
    status=1
  fi
done
[[ $status -eq 0 ]] && echo "every roster of examples/mistakes gives its transcript and its findings"
exit "$status"
