// The end of a conversion that converted: the roster made, checked, goes to
// its target in one step (FileSystem::ReplaceWholeFile) unless the check
// found an error and the writer did not insist, and its findings follow any
// lines already shown. Each way it fails says so on standard error, and a
// finding that could not be shown is told as lost.
#pragma once

#include <cstdint>
#include <span>

#include "check_finding.h"
#include "platform/file.h"
#include "platform/process.h"

namespace report {

// What the check of the roster made found, and what was shown before it.
struct CheckedRoster {
  std::span<const std::uint8_t> bytes;
  const RosterFindings& findings;
  bool has_errors = false;
  IoOutcome shown_before;  // the first loss of the lines shown already
};

// Writes `roster` to `target` unless it has errors and `force` is off, then
// its findings by the name `source`: EXIT_CHECK_CLEAN when written without a
// finding, EXIT_CHECK_FINDINGS when written with findings, EXIT_CHECK_TROUBLE
// when nothing was written.
int WriteTarget(FileSystem& files, const char* source, const char* target, bool force,
                const CheckedRoster& roster, StandardOutput& output,
                StandardError& errors);

}  // namespace report
