#include "roster_reader.h"

#include "check_sites.h"

namespace report {
namespace {

struct RecordReader {
  TextSource& source;
  RosterObserver* observer;
  std::size_t record;

  void Begin(RecordPart part, std::size_t mark = 0) const {
    if (observer != nullptr) observer->PartBegins(record, part, mark, source.place);
  }
};

// One read statement and its check; a stop knows where its read began.
template <typename Read>
RunStop Statement(const RecordReader& reader, RecordPart part, CheckSite site,
                  const Read& read, std::size_t mark = 0) {
  const FilePlace began = reader.source.place;
  reader.Begin(part, mark);
  read();
  RunStop stop = CheckIo(reader.source.pending, site);
  stop.place = began;
  return stop;
}

RunStop ReadRecord(const RecordReader& reader, StudentRecord& record) {
  TextSource& source = reader.source;
  RunStop stop;
  if ((stop = Statement(reader, RecordPart::FULL_NAME, sites::FULL_NAME, [&] {
         record.full_name = ReadField<FULL_NAME_CAPACITY>(source);
       })))
    return stop;
  if ((stop = Statement(reader, RecordPart::SEX, sites::SEX,
                        [&] { record.sex = ReadChar(source); })))
    return stop;
  if ((stop = Statement(reader, RecordPart::SCHOOL, sites::SCHOOL,
                        [&] { record.school = ReadField<SCHOOL_CAPACITY>(source); })))
    return stop;
  if ((stop = Statement(reader, RecordPart::RESIDENCE, sites::RESIDENCE, [&] {
         record.residence = ReadField<RESIDENCE_CAPACITY>(source);
       })))
    return stop;
  if ((stop = Statement(reader, RecordPart::GRANT, sites::GRANT,
                        [&] { record.grant = ReadChar(source); })))
    return stop;
  if ((stop = Statement(reader, RecordPart::BIRTH_DATE, sites::BIRTH_DATE, [&] {
         record.birth_date = ReadField<BIRTH_DATE_CAPACITY>(source);
       })))
    return stop;
  for (std::size_t k = 0; k < MARK_COUNT; ++k) {
    // A mark keeps the low 16 bits of the number read.
    const auto read_mark = [&] {
      record.marks[k] = static_cast<std::int16_t>(
          static_cast<std::uint16_t>(ReadInteger(source) & 0xFFFF));
    };
    if ((stop = Statement(reader, RecordPart::MARK, sites::MARK, read_mark, k))) {
      stop.mark = static_cast<std::uint8_t>(k + 1);
      stop.place = source.number.place;
      stop.number = source.number;
      return stop;
    }
  }
  if ((stop = Statement(reader, RecordPart::ENTRY_POINTS, sites::ENTRY_POINTS, [&] {
         record.entry_points = ReadField<ENTRY_POINTS_CAPACITY>(source);
         SkipLine(source);
       })))
    return stop;
  record.average = ComputeAverage(record);
  return stop;
}

}  // namespace

RunStop LoadRoster(FileSystem& files, Roster& roster, const char* name,
                   RosterObserver* observer) {
  // Only the read-ahead lives here; the file itself stays open with the file
  // system until the process ends.
  ByteSource* file = nullptr;
  if (RunStop stop = CheckIo(files.OpenForReading(name, file), sites::OPEN)) return stop;
  return LoadRoster(*file, roster, observer);
}

RunStop LoadRoster(ByteSource& file, Roster& roster, RosterObserver* observer) {
  TextSource source;
  source.file = &file;
  source.observer = observer;
  for (std::size_t k = 0; k < ROSTER_SIZE; ++k) {
    if (RunStop stop = ReadRecord({source, observer, k}, roster.slots[k])) {
      stop.record = static_cast<std::uint8_t>(k + 1);
      return stop;
    }
  }
  if (observer != nullptr) observer->Unread(BytesAhead(source), source.place);
  return {};
}

}  // namespace report
