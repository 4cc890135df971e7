#!/usr/bin/env bash
# Every arrow points down: the core includes, of src/platform/, only the
# ports, and of the system nothing but the C++ standard library (no header
# of a platform, <unistd.h> or <windows.h>); nothing in src/platform/
# includes anything from above it. And in the names of src/platform/ a
# word means one thing: "console" the port and its adapters, "terminal"
# the POSIX terminal device.
#   layering_test.sh SOURCE_DIR
set -euo pipefail
cd "$1/src"
ports='console|file|process|io_status|cp866_glyphs|screen_controls|utf8|text_line|words_set|roster_form'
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
for file in platform/*; do
  name=${file#platform/}
  if [[ $name == *console* && ! $name =~ ^((posix|win32|web)_)?console\.(h|cc)$ ]]; then
    echo "$file: \"console\" names the port and its adapters alone"
    status=1
  fi
  if [[ $name == *terminal* && ! $name =~ ^posix_terminal\.(h|cc)$ ]]; then
    echo "$file: \"terminal\" names the POSIX terminal alone"
    status=1
  fi
done
# The findings and the lines of words are plain data: they reach no
# console, file system or process, which would rebuild them for a change of
# any port.
reaches() {  # reaches HEADER: every project header HEADER includes, at any depth
  local -A seen=()
  local queue=("$1") file dir included
  while ((${#queue[@]})); do
    file=${queue[0]}
    queue=("${queue[@]:1}")
    dir=$(dirname "$file")
    while read -r included; do
      [[ -f $dir/$included ]] && included=$dir/$included
      included=${included#./}
      [[ -n ${seen[$included]:-} || ! -f $included ]] && continue
      seen[$included]=1
      queue+=("$included")
      echo "$included"
    done < <(sed -n 's/^#include "\(.*\)"/\1/p' "$file")
  done
}
for header in check_finding.h line_text.h; do
  while read -r port; do
    echo "$header reaches $port"
    status=1
  done < <(reaches "$header" | grep -E '^platform/(console|file|process)\.h$')
done
[[ $status -eq 0 ]] && echo "every include points down, every name means one thing"
exit "$status"
