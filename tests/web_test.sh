#!/usr/bin/env bash
# The web page: built with emscripten into BUILD_DIR/web-build/web, and
# driven in chromium by tests/web/page.test.mjs, which compares it with the
# console build CONSOLE_PROGRAM. The picture of the page it takes is
# BUILD_DIR/web-page.png.
#   web_test.sh SOURCE_DIR BUILD_DIR CONSOLE_PROGRAM SCREEN_ROWS
# Exits 77 (skipped) when emscripten, chromium or npm is not installed.
set -euo pipefail
. "$(dirname "$0")/skip.sh"
source_dir=$1
build_dir=$2
console_program=$3
screen_rows=$4

for tool in emcmake chromium node npm; do
  command -v "$tool" >/dev/null ||
    skip_because "needs emscripten, chromium and npm ($tool is missing)"
done

# Whatever npm, emscripten and chromium keep of their own goes into the
# test's directory: a home, a temporary directory and caches there.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/home" "$scratch/tmp" "$scratch/runs"
export HOME=$scratch/home TMPDIR=$scratch/tmp XDG_CONFIG_HOME=$scratch/home/config
export XDG_CACHE_HOME=$scratch/home/cache

web=$build_dir/web-build
emcmake cmake -S "$source_dir" -B "$web" -DBUILD_TESTING=OFF >/dev/null
cmake --build "$web"
# What a page's visitor downloads of the program and the page, xterm.js
# aside, stays small.
own=$(cat "$web"/web/program.js "$web"/web/student-report.js "$web"/web/page.js |
  gzip -9 -n | wc -c)
((own <= 65536)) || { echo "the page's own code is $own bytes gzipped, over 64 KiB"; exit 1; }

# playwright-core as the tests' lock file pins it, beside the test, which
# is copied there so that node finds it.
tests=$build_dir/web-tests
mkdir -p "$tests"
cp "$source_dir"/tests/web/package.json "$source_dir"/tests/web/package-lock.json \
  "$source_dir"/tests/web/page.test.mjs "$source_dir"/tests/web/static_server.mjs "$tests"
# In the directory itself: --prefix would also move where npm reads the
# machine's own settings from (its CA certificates, say).
(cd "$tests" && npm ci --omit=optional --cache "$tests/npm-cache" --prefer-offline --ignore-scripts \
  --no-audit --no-fund --update-notifier=false --loglevel=error)

WEB_DIR=$web/web CHROMIUM=$(command -v chromium) CONSOLE_PROGRAM=$console_program \
  SCREEN_ROWS=$screen_rows SOURCE_DIR=$source_dir SCRATCH=$scratch/runs \
  SCREENSHOT=$build_dir/web-page.png node --test "$tests/page.test.mjs"
