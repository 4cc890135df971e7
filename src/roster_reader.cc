/*
 * Fills the roster record by record from one byte source, each part of a record being one checked
 * read. A failed check ends the load, and its stop gains the mark and record numbers on its way
 * up. An observer, when given, is told of each part before its bytes are read.
 */
#include "roster_reader.h"

#include "check_sites.h"
#include "text_source.h"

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
RunStop Statement(const RecordReader& reader, RecordPart part, const Read& read,
                  std::size_t mark = 0) {
  // Taken before the read moves the source on, so that a stop points at the start of the part.
  const FilePlace began = reader.source.place;
  reader.Begin(part, mark);
  read();
  RunStop stop = CheckIo(reader.source.pending, TraitsOf(part).site);
  stop.place = began;
  return stop;
}

void ReadInto(TextSource& source, std::uint8_t& byte) { byte = ReadChar(source); }
template <std::size_t N>
void ReadInto(TextSource& source, ShortText<N>& text) {
  text = ReadField<N>(source);
}

RunStop ReadRecord(const RecordReader& reader, StudentRecord& record) {
  TextSource& source = reader.source;
  RunStop stop;
  VisitLineFields(record, [&](RecordPart part, auto& field) {
    // The visit can't be broken off, so after a stop the remaining fields are passed over unread.
    if (!stop) stop = Statement(reader, part, [&] { ReadInto(source, field); });
  });
  if (stop) return stop;
  for (std::size_t k = 0; k < MARK_COUNT; ++k) {
    // A mark keeps the low 16 bits of the number read.
    const auto read_mark = [&] {
      // For example, 65540 is kept as 4 and 40000 as -25536.
      record.marks[k] = static_cast<std::int16_t>(
          static_cast<std::uint16_t>(ReadInteger(source) & 0xFFFF));
    };
    if ((stop = Statement(reader, RecordPart::MARK, read_mark, k))) {
      stop.mark = static_cast<std::uint8_t>(k + 1);
      // Replaces the place where the statement began with the number's own.
      stop.place = source.number.place;
      stop.number = source.number;
      return stop;
    }
  }
  // The skip to the next line belongs to this statement, so one check covers both and its failure
  // counts as the entry points'.
  if ((stop = Statement(reader, RecordPart::ENTRY_POINTS, [&] {
         ReadInto(source, record.entry_points);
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
  // One source serves all the records, because bytes read ahead during one record may belong to
  // the next.
  TextSource source;
  source.file = &file;
  source.observer = observer;
  for (std::size_t k = 0; k < ROSTER_SIZE; ++k) {
    if (RunStop stop = ReadRecord({source, observer, k}, roster.slots[k])) {
      // Counted from 1, while the observer gets `k` from 0.
      stop.record = static_cast<std::uint8_t>(k + 1);
      return stop;
    }
  }
  // Reached only when every record was read; a stopped load reports no unread bytes.
  if (observer != nullptr) observer->Unread(BytesAhead(source), source.place);
  return {};
}

}  // namespace report
