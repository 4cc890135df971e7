#include "roster_reader.h"

#include "check_sites.h"

namespace report {
namespace {

RunStop ReadRecord(TextSource& source, StudentRecord& record) {
  RunStop stop;
  record.full_name = ReadField<FULL_NAME_CAPACITY>(source);
  if ((stop = CheckIo(source, sites::FULL_NAME))) return stop;
  record.sex = ReadChar(source);
  if ((stop = CheckIo(source, sites::SEX))) return stop;
  record.school = ReadField<SCHOOL_CAPACITY>(source);
  if ((stop = CheckIo(source, sites::SCHOOL))) return stop;
  record.residence = ReadField<RESIDENCE_CAPACITY>(source);
  if ((stop = CheckIo(source, sites::RESIDENCE))) return stop;
  record.grant = ReadChar(source);
  if ((stop = CheckIo(source, sites::GRANT))) return stop;
  record.birth_date = ReadField<BIRTH_DATE_CAPACITY>(source);
  if ((stop = CheckIo(source, sites::BIRTH_DATE))) return stop;
  for (std::int16_t& mark : record.marks) {
    // A mark keeps the low 16 bits of the number read.
    mark = static_cast<std::int16_t>(
        static_cast<std::uint16_t>(ReadInteger(source) & 0xFFFF));
    if ((stop = CheckIo(source, sites::MARK))) return stop;
  }
  record.entry_points = ReadField<ENTRY_POINTS_CAPACITY>(source);
  SkipLine(source);
  if ((stop = CheckIo(source, sites::ENTRY_POINTS))) return stop;
  record.average = ComputeAverage(record);
  return stop;
}

}  // namespace

RunStop LoadRoster(FileSystem& files, TextSource& source, Roster& roster) {
  const OpenResult opened = files.OpenForReading(INPUT_FILE_NAME);
  source.file = opened.source;
  source.io_status = opened.io_status;
  source.broken = opened.broken;
  if (RunStop stop = CheckIo(source, sites::OPEN)) return stop;

  for (StudentRecord& record : roster.slots) {
    if (RunStop stop = ReadRecord(source, record)) return stop;
  }
  return {};
}

}  // namespace report
