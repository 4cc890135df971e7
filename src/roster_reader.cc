#include "roster_reader.h"

#include "check_sites.h"
#include "text_source.h"

namespace report {
namespace {

RunStop ReadRecord(TextSource& source, StudentRecord& record) {
  RunStop stop;
  record.full_name = ReadField<FULL_NAME_CAPACITY>(source);
  if ((stop = CheckIo(source.pending, sites::FULL_NAME))) return stop;
  record.sex = ReadChar(source);
  if ((stop = CheckIo(source.pending, sites::SEX))) return stop;
  record.school = ReadField<SCHOOL_CAPACITY>(source);
  if ((stop = CheckIo(source.pending, sites::SCHOOL))) return stop;
  record.residence = ReadField<RESIDENCE_CAPACITY>(source);
  if ((stop = CheckIo(source.pending, sites::RESIDENCE))) return stop;
  record.grant = ReadChar(source);
  if ((stop = CheckIo(source.pending, sites::GRANT))) return stop;
  record.birth_date = ReadField<BIRTH_DATE_CAPACITY>(source);
  if ((stop = CheckIo(source.pending, sites::BIRTH_DATE))) return stop;
  for (std::size_t k = 0; k < MARK_COUNT; ++k) {
    // A mark keeps the low 16 bits of the number read.
    record.marks[k] = static_cast<std::int16_t>(
        static_cast<std::uint16_t>(ReadInteger(source) & 0xFFFF));
    if ((stop = CheckIo(source.pending, sites::MARK))) {
      stop.mark = static_cast<std::uint8_t>(k + 1);
      return stop;
    }
  }
  record.entry_points = ReadField<ENTRY_POINTS_CAPACITY>(source);
  SkipLine(source);
  if ((stop = CheckIo(source.pending, sites::ENTRY_POINTS))) return stop;
  record.average = ComputeAverage(record);
  return stop;
}

}  // namespace

RunStop LoadRoster(FileSystem& files, Roster& roster) {
  // Only the read-ahead lives here; the file itself stays open with the file
  // system until the process ends.
  TextSource source;
  if (RunStop stop =
          CheckIo(files.OpenForReading(INPUT_FILE_NAME, source.file), sites::OPEN)) {
    return stop;
  }

  for (std::size_t k = 0; k < ROSTER_SIZE; ++k) {
    if (RunStop stop = ReadRecord(source, roster.slots[k])) {
      stop.record = static_cast<std::uint8_t>(k + 1);
      return stop;
    }
  }
  return {};
}

}  // namespace report
