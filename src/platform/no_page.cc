// The facts of process.h for a page, on the platforms that have none around
// the program: a terminal or a console reads the lines alone.
#include "process.h"

namespace report {

void NoteRosterFile(std::string_view /*name*/) {}
void NoteFinding(const FindingNote& /*note*/) {}
void NoteConverted(std::string_view /*from*/, std::string_view /*words*/,
                   std::string_view /*target*/, std::size_t /*bytes*/) {}
void NoteRunError(std::uint32_t /*code*/, std::uint16_t /*segment*/,
                  std::uint16_t /*offset*/, std::span<const char> /*line*/) {}
void NoteEnd(int /*status*/, Ending /*ending*/) {}

}  // namespace report
