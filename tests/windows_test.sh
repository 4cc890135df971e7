#!/usr/bin/env bash
# The Windows build: cross-built with mingw-w64 into BUILD_DIR/windows,
# packed as a zip, and run under wine through the same end-to-end tests as
# the POSIX build, stream and screen. One check a call, each a test of its
# own; `build` comes first and the others use what it made:
#   windows_test.sh SOURCE_DIR BUILD_DIR VERSION CHECK [STREAM_TESTS SCREEN_TESTS]
#   CHECK: build one-exe version-resource hardened no-heap zip file-statuses
#          stream screen console saved-text how-to-run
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

# Debian's wine has no preloader to keep free the fixed address where every
# Windows program finds the system's shared data (0x7ffe0000), and the
# loader's heap lands anywhere in the gigabyte above 0x7d000000: about one
# start in two thousand finds it taken and dies at once, with status 1 and
# no word under WINEDEBUG=-all. Without address randomisation the heap lies
# far below it. Where the system refuses that (a container's seccomp may),
# the check runs as it is.
if [[ -z ${STUDENT_REPORT_FIXED_ADDRESSES:-} ]]; then
  if setarch -R true 2>/dev/null; then
    STUDENT_REPORT_FIXED_ADDRESSES=1 exec setarch -R bash "$0" "$@"
  fi
  echo "addresses stay randomised here: a wine program may now and then not start"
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

# One wine server for the whole check, kept until clean_up stops it, rather
# than one that ends itself a few seconds after each program and starts again
# with the next. It still ends itself a minute after its last program, longer
# than any check waits between two, should the check be killed before its
# clean-up; and one left so by a check killed before is stopped first, since
# a second server cannot start on the same prefix. Wine's own services start
# with the first program and live as long as the server: started here, they
# hold none of the pipes a check reads to their end.
start_wine() {
  wine_started=1
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w
  "$wineserver" -p60 </dev/null >"$scratch/wine.log" 2>&1 &&
    "$wine" wineboot </dev/null >>"$scratch/wine.log" 2>&1 ||
    { echo "wine's server or services did not start:"; cat "$scratch/wine.log"; exit 1; }
}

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
  if [[ $listed != "HOW-TO-RUN.ru.txt HOW-TO-RUN.txt LICENSE input-utf8.txt input.csv input.txt mistakes student-report.exe " ]]; then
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
  start_wine
  # The file adapter's statuses for the Win32 error codes.
  "$wine" "$windows/tests/windows/win32_file_test.exe" || { echo "the Win32 errors' statuses are wrong"; exit 1; }
}

# The same cases as the POSIX build's: a case with no Windows form skips
# itself (a FIFO as input.txt, another user's run to be refused the file).
check_stream() {
  start_wine
  STUDENT_REPORT_UNDER_TEST=$top/student-report.exe STUDENT_REPORT_RUNNER=$wine \
    "$stream_tests" --gtest_brief=1
}

check_screen() {
  start_wine
  STUDENT_REPORT_UNDER_TEST=$top/student-report.exe STUDENT_REPORT_RUNNER=$wine \
    "$screen_tests" --gtest_brief=1
}

check_console() {
  start_wine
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
'$wine' '$windows/tests/windows/console_driver.exe' '$(windows_path "$top/student-report.exe")' \\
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
  start_wine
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

# cmd.exe in a console of wine's, on a terminal of its own (script(1)), in
# DIR: runs the lines of standard input as a .bat file, in CR LF, whose
# commands send their output where they say.
in_console() {
  local dir=$1
  sed 's/$/\r/' >"$dir/run.bat"
  (cd "$dir" && script -qec "'$wine' cmd /c run.bat" /dev/null </dev/null >/dev/null) || true
  rm "$dir/run.bat"
}

# Findings saved to a file, and the help piped, in the console's output
# code page, which is what type and more show them in; every line in CR LF.
# (cmd.exe reads a .bat file in that code page too: the roster's Russian
# name comes from a pattern.)
check_saved_text() {
  start_wine
  dir=$scratch/saved
  mkdir -p "$dir/r"
  name='r\список.txt'
  printf 'Иванов\n' >"$dir/r/список.txt"
  exe_path='Z:'${top//\//\\}'\student-report.exe'
  for code_page in 866 65001; do
    in_console "$dir" <<BAT
@chcp $code_page >NUL
@"$exe_path" --check r\*.txt > f$code_page.txt
@"$exe_path" --help | find /v "" > help$code_page.txt
BAT
    if [[ ! -s $dir/f$code_page.txt ]]; then
      echo "code page $code_page: no findings saved"
      exit 1
    fi
    case $code_page in 866) set=CP866 ;; *) set=UTF-8 ;; esac
    saved=$(iconv -f "$set" -t UTF-8 "$dir/f$code_page.txt")
    if [[ $saved != "$name:1:1: error: "* ]]; then
      echo "code page $code_page: the findings saved read, in $set: $saved"
      exit 1
    fi
    for text in "f$code_page.txt" "help$code_page.txt"; do
      lines=$(wc -l <"$dir/$text")
      crlf=$(grep -c $'\r$' "$dir/$text")
      if [[ $lines -eq 0 || $crlf -ne $lines ]]; then
        echo "$text: $crlf of $lines lines end in CR LF"
        exit 1
      fi
    done
  done
  echo "findings saved in code pages 866 and 65001 read back right, in CR LF"
}

# One command typed into cmd.exe, in FOLDER, as a person types it (standard
# input a file: wine gives cmd.exe no console there, and reads a pipe as
# one line); what it shows, and then "status=N", on standard output.
typed() {
  local folder=$1 command=$2
  printf 'cd /d %s\r\n%s\r\n\r\necho status=%%ERRORLEVEL%%\r\nexit\r\n' "$folder" "$command" \
    >"$scratch/typed.txt"
  "$wine" cmd <"$scratch/typed.txt" 2>&1 | tr -d '\r'
}

# Each command that HOW-TO-RUN.txt, and then its Russian HOW-TO-RUN.ru.txt,
# shows at a prompt ("  C:\folder> ..."), run in order in the folders it
# describes: the unpacked folder as C:\student-report, a class in
# C:\class. The table says what each must do: its status and a line it
# shows ("-" for none), and a line it must not. A command the table does
# not know fails, and so does one of the table's that a text no longer
# shows. Left out, as wine has no such thing:
# Explorer, PowerShell, SmartScreen; chcp wants a console (saved-text
# checks the code pages). Wine's cmd.exe runs what follows || whatever the
# status, so of the class loops only what the program shows is checked.
check_how_to_run() {
  start_wine
  local c=$WINEPREFIX/drive_c
  rm -rf "$c/student-report" "$c/class"
  trap "rm -rf '$c/student-report' '$c/class'; clean_up" EXIT
  cp -r "$top" "$c/student-report"
  iconv -f UTF-8 -t CP1251 "$source_dir/examples/input-utf8.txt" >"$c/student-report/roster.txt"
  mkdir -p "$c/class/ivanov" "$c/class/petrova" "$c/class/sidorov" "$c/class/files"
  cp "$source_dir/examples/input.txt" "$c/class/ivanov/input.txt"
  cp "$source_dir/examples/mistakes/short-field/input.txt" "$c/class/petrova/input.txt"
  cp "$source_dir/examples/input.txt" "$c/class/files/ivanov.txt"
  cp "$source_dir/examples/mistakes/short-field/input.txt" "$c/class/files/petrova.txt"
  local exe='C:\student-report\student-report.exe'
  declare -A expected=(
    ['student-report.exe']='0|PRUX Lab'
    ['student-report.exe < NUL > report.txt']='0|-'
    ['student-report.exe /?']='0|Usage: student-report'
    ['student-report.exe --convert roster.txt']='0|roster.txt: note: read as Windows-1251'
    ['attrib -r input.txt']='0|-'
    ['student-report.exe --check']='0|-'
    ['student-report.exe --check mistakes']='1|mistakes\short-field\input.txt:3:'
    ["$exe --check C:\\class"]='1|C:\class\petrova\input.txt:3:|ivanov'
    ["$exe --check ivanov.txt petrova.txt"]='1|petrova.txt:3:|ivanov'
    ["$exe --check *.txt"]='1|petrova.txt:3:|ivanov'
    ["$exe --check C:\\class > findings.txt"]='1|-'
    ['type findings.txt']='0|C:\class\petrova\input.txt:3:|ivanov'
    ["for /d %d in (*) do @if exist \"%d\\input.txt\" $exe --check \"%d\\input.txt\" || echo %d has findings"]='*|petrova\input.txt:3:|ivanov\|files\|sidorov\'
    ['C:\student-report\check-class.bat']='*|petrova\input.txt:3:|ivanov\|files\|sidorov\'
    ['chcp 866']='*|-'
    ['type report.txt']='0|PRUX Lab'
  )
  local text name status=0 seen=0 line folder command
  # The Russian text shows the same commands, and each text's own .bat
  # file, beside the .exe, is the one its loop runs.
  for text in "$top/HOW-TO-RUN.txt" "$top/HOW-TO-RUN.ru.txt"; do
    name=${text##*/}
    declare -A shown=()
    grep -E '^  @for /d %%d' "$text" >"$c/student-report/check-class.bat" || {
      echo "$name gives no .bat file"
      exit 1
    }
    while IFS= read -r line; do
      line=${line%$'\r'}
      [[ $line =~ ^\ \ ([A-Z]:\\[^\>]*)\>\ (.+)$ ]] || continue
      folder=${BASH_REMATCH[1]} command=${BASH_REMATCH[2]}
      seen=$((seen + 1))
      if [[ -z ${expected[$command]+known} ]]; then
        echo "$name shows a command the test does not know: $command"
        status=1
        continue
      fi
      if [[ $command == 'attrib -r input.txt' ]]; then
        # What the text says of a read-only input.txt, before it is mended.
        attrib_said=$(typed "$folder" 'attrib +r input.txt & student-report.exe --convert roster.txt')
        if [[ $attrib_said != *"cannot write input.txt: Access"*denied* || $attrib_said != *status=2* ]]; then
          echo "a read-only input.txt is not refused as $name says: $attrib_said"
          status=1
        fi
      fi
      IFS='|' read -r -a fields <<<"${expected[$command]}"
      want_status=${fields[0]} want_line=${fields[1]} unwanted=("${fields[@]:2}")
      said=$(typed "$folder" "$command")
      ok=1
      [[ $want_status == '*' || $said == *"status=$want_status"* ]] || ok=0
      [[ $want_line == - || $said == *"$want_line"* ]] || ok=0
      for word in "${unwanted[@]}"; do [[ $said != *"$word"* ]] || ok=0; done
      if ((!ok)); then
        echo "$folder> $command: not what $name says (status $want_status, \"$want_line\"):"
        echo "$said"
        status=1
      fi
      shown[$command]=1
    done <"$text"
    for command in "${!expected[@]}"; do
      [[ -n ${shown[$command]+shown} ]] && continue
      echo "$name no longer shows: $command"
      status=1
    done
    unset shown
  done
  if ! head -c 17 "$c/student-report/report.txt" | cmp -s - <(printf 'PRUX Lab \xfc4 var 6'); then
    echo "report.txt is not the report in code page 866"
    status=1
  fi
  ((status == 0)) && echo "the $seen commands of HOW-TO-RUN.txt and HOW-TO-RUN.ru.txt do what they say"
  exit "$status"
}

case $check in
  build | one-exe | version-resource | hardened | no-heap | zip | file-statuses | stream | screen | console | saved-text | how-to-run | language)
    "check_${check//-/_}"
    ;;
  *)
    echo "no such check: $check"
    exit 2
    ;;
esac
