# Sourced by the test scripts: how a test that cannot run here says so.
# skip_because WHY: prints WHY and ends the test as skipped (77, which
# CTest's SKIP_RETURN_CODE takes); where every tool must be there
# (STUDENT_REPORT_REQUIRE_TOOLS, as in CI), it fails instead.
skip_because() {
  echo "skipped: $1"
  [[ -n ${STUDENT_REPORT_REQUIRE_TOOLS:-} ]] && exit 1
  exit 77
}
