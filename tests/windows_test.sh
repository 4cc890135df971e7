#!/usr/bin/env bash
# The Windows build: cross-built with mingw-w64 into BUILD_DIR/windows,
# packed as a zip, and run under wine through the same end-to-end tests as
# the POSIX build, stream and screen. One check a call, each a test of its
# own; `build` comes first and the others use what it made:
#   windows_test.sh SOURCE_DIR BUILD_DIR VERSION CHECK [STREAM_TESTS SCREEN_TESTS]
#   CHECK: build one-exe version-resource hardened no-heap zip file-statuses
#          stream screen console
# Exits 77 (skipped) when mingw-w64 or wine is not installed.
set -euo pipefail
. "$(dirname "$0")/skip.sh"
source_dir=$1
build_dir=$2
version=$3
check=$4
stream_tests=${5:-}
screen_tests=${6:-}
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64

if ! command -v x86_64-w64-mingw32-g++ >/dev/null || [[ ! -x $wine ]]; then
  skip_because "needs g++-mingw-w64-x86-64 and wine64"
fi

windows=$build_dir/windows
# Everything of wine's is the test's own: its prefix in the build tree, its
# server's socket directory under a TMPDIR of its own, and what it would
# put under ~/.local/share and ~/.config in directories of its own, with no
# menu entries made. Set before anything can fail, so that the
# clean-up stops only the server this test started.
scratch=$(mktemp -d)
mkdir "$scratch/tmp"
export WINEPREFIX=$windows/wine WINEDEBUG=-all TMPDIR=$scratch/tmp XDG_DATA_HOME=$scratch/data
export XDG_CONFIG_HOME=$scratch/config WINEDLLOVERRIDES='mscoree,mshtml=,winemenubuilder.exe=d'
# Wine turns the console's UTF-16 into the locale's character set: UTF-8,
# whatever locale the caller has (none at all, in CI).
export LC_ALL=C.UTF-8
wine_started=0
clean_up() {
  if ((wine_started)); then "$wineserver" -k 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap clean_up EXIT

exe=$windows/student-report.exe
unpacked=$windows/unpacked
top=$(echo "$unpacked"/student-report-*-windows-x64)
if [[ $check != build && ! -f $top/student-report.exe ]]; then
  echo "no Windows build: the check 'build' makes it first"
  exit 1
fi

check_build() {
  cmake -S "$source_dir" -B "$windows" --preset windows -DSTUDENT_REPORT_CONSOLE_DRIVER=ON >/dev/null
  cmake --build "$windows" --parallel
  # The zip: the .exe, the sample input, and the licence and the how-to in
  # CR LF.
  (cd "$windows" && cpack -G ZIP >/dev/null)
  rm -rf "$unpacked"
  mkdir "$unpacked"
  (cd "$unpacked" && cmake -E tar xf "$windows"/student-report-*-windows-x64.zip)
  wine_started=1
  # A wine of its own, made and settled before the tests: a new one goes on
  # setting itself up after wineboot returns, and is slow to take keys then.
  "$wine" wineboot --init >/dev/null 2>&1
  "$wineserver" -w
}

check_one_exe() {
  # One .exe that needs no DLL but the system's.
  dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\tDLL Name: //p' | sort | tr '\n' ' ')
  # (ADVAPI32 gives the stack protector's random canary.)
  if [[ $dlls != "ADVAPI32.dll KERNEL32.dll msvcrt.dll " ]]; then
    echo "the .exe needs DLLs besides the system's: $dlls"
    exit 1
  fi
}

check_version_resource() {
  # The version resource, from the project's version, and the manifest.

  resource=$(strings -el "$exe")
  for wanted in FileVersion ProductVersion ProductName FileDescription LegalCopyright \
    OriginalFilename student-report.exe "$version"; do
    grep -qxF "$wanted" <<<"$resource" || { echo "the .exe's version resource lacks $wanted"; exit 1; }
  done
  manifest=$(strings "$exe" | sed -n '/<assembly/,/<\/assembly>/p')
  for wanted in 'level="asInvoker"' '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}' \
    '<longPathAware xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">true</longPathAware>'; do
    grep -qF "$wanted" <<<"$manifest" || { echo "the .exe's manifest lacks $wanted"; exit 1; }
  done
}

check_hardened() {
  # Address randomisation, at 64 bits, and no-execute data.
  characteristics=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n '/^DllCharacteristics/,/^SizeOf/p')
  for wanted in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
    grep -qw "$wanted" <<<"$characteristics" || { echo "the .exe lacks $wanted"; exit 1; }
  done
}

check_no_heap() {
  bash "$source_dir/tests/no_heap_test.sh" x86_64-w64-mingw32-nm \
    "$windows/libstudent_report_core.a" "$windows/libstudent_report_platform.a"
}

# The zip holds the .exe, the sample input, and the licence and the how-to
# in CR LF, the Russian how-to in UTF-8 with a byte order mark.
check_zip() {
  listed=$(cd "$top" && LC_ALL=C ls | tr '\n' ' ')
  if [[ $listed != "HOW-TO-RUN.ru.txt HOW-TO-RUN.txt LICENSE input-utf8.txt input.txt mistakes student-report.exe " ]]; then
    echo "the zip holds: $listed"
    exit 1
  fi
  cmp "$top/input.txt" "$source_dir/examples/input.txt"
  diff -r "$top/mistakes" "$source_dir/examples/mistakes"
  [[ $(head -c 3 "$top/HOW-TO-RUN.ru.txt") == $'\xEF\xBB\xBF' ]] ||
    { echo "HOW-TO-RUN.ru.txt does not begin with a byte order mark"; exit 1; }
  for text in HOW-TO-RUN.txt HOW-TO-RUN.ru.txt LICENSE; do
    lines=$(wc -l <"$top/$text")
    crlf=$(grep -c $'\r$' "$top/$text")
    if [[ $lines -eq 0 || $crlf -ne $lines ]]; then
      echo "$text: $crlf of $lines lines end in CR LF"
      exit 1
    fi
  done
}

check_file_statuses() {
  wine_started=1
  # The file adapter's statuses for the Win32 error codes.
  "$wine" "$windows/win32_file_test.exe" || { echo "the Win32 errors' statuses are wrong"; exit 1; }
}

# The same cases as the POSIX build's: a case with no Windows form skips
# itself (a FIFO as input.txt, another user's run to be refused the file).
check_stream() {
  wine_started=1
  STUDENT_REPORT_UNDER_TEST=$top/student-report.exe STUDENT_REPORT_RUNNER=$wine \
    "$stream_tests" --gtest_brief=1
}

check_screen() {
  wine_started=1
  STUDENT_REPORT_UNDER_TEST=$top/student-report.exe STUDENT_REPORT_RUNNER=$wine \
    "$screen_tests" --gtest_brief=1
}

check_console() {
  wine_started=1
  # The console from the inside: key events and Ctrl+C written into the
  # console the program shares with the driver, in tmux at 80x25; each case's
  # status, and whether the console's modes came back.
  drive=$scratch/drive
  mkdir -p "$drive/with" "$drive/slow" "$drive/without"
  cp "$source_dir/examples/input.txt" "$drive/with/"
  head -c 40 "$source_dir/examples/input.txt" >"$drive/slow/input.txt"
  truncate -s 4G "$drive/slow/input.txt"  # a hole: seconds to read, no room taken
  windows_path() { local path=${1//\//\\}; echo "Z:$path"; }
  cat >"$drive/drive.sh" <<SCRIPT
'$wine' '$windows/console_driver.exe' '$(windows_path "$top/student-report.exe")' \\
  '$(windows_path "$drive/with")' '$(windows_path "$drive/slow")' \\
  '$(windows_path "$drive/without")' \\
  '$(windows_path "$drive/log.txt")'
exec sleep 600
SCRIPT
  socket=$drive/tmux.sock
  env -u TMUX tmux -S "$socket" -f /dev/null new-session -d -x 80 -y 25 -c "$drive" "sh '$drive/drive.sh'"
  for _ in $(seq 1 600); do
    grep -qx done "$drive/log.txt" 2>/dev/null && break
    sleep 0.1
  done
  env -u TMUX tmux -S "$socket" kill-server 2>/dev/null || true
  expected='typed ahead: status 0, modes as found
arrow: status 0, modes as found
shift then a letter: status 0, modes as found, went on waiting after Shift
ctrl+c in the wait: status 0, modes as found, sent
ctrl+c while reading: status 255, modes as found
no input.txt: status 2, modes as found
done'
  if [[ $(cat "$drive/log.txt" 2>/dev/null) != "$expected" ]]; then
    echo "the console driver saw:"
    cat "$drive/log.txt" 2>/dev/null || echo "(nothing)"
    exit 1
  fi
  echo "the console driver's cases passed"
}

# The program's words in the user's display language, which wine takes from
# the locale it is started in, and the same findings in either.
check_language() {
  wine_started=1
  work=$scratch/language
  mkdir -p "$work"
  printf 'x\r\n' >"$work/short.txt"
  said() { (cd "$work" && LC_ALL=$1 "$wine" "$top/student-report.exe" --check none.txt short.txt 2>&1) || true; }
  russian=$(said ru_RU.UTF-8)
  english=$(said C.UTF-8)
  for expected in "short.txt:2:1: ошибка: файл кончается после 1 записи" \
    "student-report: не удаётся открыть none.txt"; do
    [[ $russian == *"$expected"* ]] || { echo "Russian: $russian"; exit 1; }
  done
  [[ $english == *"short.txt:2:1: error: the file ends after 1 record"* ]] ||
    { echo "English: $english"; exit 1; }
  echo "the words follow the display language"
}

case $check in
  build | one-exe | version-resource | hardened | no-heap | zip | file-statuses | stream | screen | console | language)
    "check_${check//-/_}"
    ;;
  *)
    echo "no such check: $check"
    exit 2
    ;;
esac
