#!/usr/bin/env bash
# Every arrow points down: the core includes, of src/platform/, only the
# ports, and of the system nothing but the C++ standard library (no header
# of a platform, <unistd.h> or <windows.h>); nothing in src/platform/
# includes anything from above it.
#   layering_test.sh SOURCE_DIR
set -euo pipefail
cd "$1/src"
ports='console|file|process|io_status|cp866_glyphs|roster_form'
status=0
for file in *.h *.cc; do
  while read -r included; do
    if [[ $included == platform/* && ! $included =~ ^platform/($ports)\.h$ ]]; then
      echo "$file includes the adapter $included"
      status=1
    fi
  done < <(sed -n 's/^#include "\(.*\)"/\1/p' "$file")
  # The standard library's headers have no ".h"; every system's have.
  while read -r system; do
    echo "$file includes the system's <$system>"
    status=1
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\(.*\.h\)>.*/\1/p' "$file")
done
for file in platform/*; do
  while read -r included; do
    if [[ ! -f platform/$included ]]; then
      echo "$file includes $included, which is not in src/platform/"
      status=1
    fi
  done < <(sed -n 's/^#include "\(.*\)"/\1/p' "$file")
done
[[ $status -eq 0 ]] && echo "every include points down"
exit "$status"
