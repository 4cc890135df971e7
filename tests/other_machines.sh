#!/usr/bin/env bash
# The program on other machines, under Debian's qemu-user: arm64, whose char
# is unsigned, and s390x, which is big-endian. For each, the unit tests
# built for it, and every stream end-to-end test (STREAM_TESTS, a native
# build) on its program; the sample's transcript byte for byte among them.
#   other_machines.sh SOURCE_DIR BUILD_ROOT STREAM_TESTS
set -euo pipefail
source=$1
build_root=$2
stream_tests=$3
status=0
for machine in aarch64 s390x; do
  build=$build_root/build-$machine
  echo "== $machine"
  mkdir -p "$build"
  cmake -S "$source" -B "$build" -DBUILD_TESTING=ON \
    -DCMAKE_TOOLCHAIN_FILE="$source/cmake/$machine-linux-gnu.cmake" >"$build/ci.log"
  cmake --build "$build" --parallel --target student_report_tests student-report >>"$build/ci.log"
  if [[ $machine == aarch64 ]]; then
    # Branch protection (BTI and PAC) in every object of the program's own;
    # the linked program cannot show it while Debian 12's start files carry
    # no such note, as on amd64 for control-flow protection.
    for library in "$build"/libstudent_report_core.a "$build"/libstudent_report_platform.a; do
      objects=$(ar t "$library" | wc -l)
      marked=$(readelf -n "$library" | grep -c 'AArch64 feature: BTI, PAC' || true)
      if ((marked != objects)); then
        echo "$(basename "$library"): $marked of $objects objects have branch protection"
        status=1
      fi
    done
  fi
  runner="qemu-$machine -L /usr/$machine-linux-gnu"
  $runner "$build/tests/student_report_tests" --gtest_brief=1 || status=1
  STUDENT_REPORT_UNDER_TEST=$build/student-report STUDENT_REPORT_RUNNER=$runner \
    "$stream_tests" --gtest_brief=1 || status=1
done
exit "$status"
