#include "measure/history.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <utility>

#include "platform/codepage932.h"

namespace zk {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::array<ResultKind, 6> kKinds{ResultKind::Distance2p, ResultKind::DistanceX,
                                           ResultKind::DistanceY,  ResultKind::Angle,
                                           ResultKind::Radius,     ResultKind::Rectangle};

bool KnownKind(std::string_view kind) {
  return std::any_of(kKinds.begin(), kKinds.end(), [&](ResultKind k) { return kind == ResultKindText(k); });
}

// Well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF)
// without NUL, which a window's text would end at.
bool SoundText(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char c = b(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (c == 0) return false;
    if (c < 0x80) {
      length = 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (i + length > s.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const unsigned char lo = k == 1 ? low : 0x80, hi = k == 1 ? high : 0xBF;
      if (b(k) < lo || b(k) > hi) return false;
    }
    i += length;
  }
  return true;
}

// A field quoted when it holds one of these, its quotes doubled.
void AppendField(std::string& out, const std::string& field, std::string_view special) {
  if (field.find_first_of(special) == std::string::npos) {
    out += field;
    return;
  }
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void AppendRow(std::string& out, const std::array<const std::string*, 4>& fields, char separator,
               std::string_view special, std::string_view lineEnd = kLineEnd) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += separator;
    AppendField(out, *fields[i], special);
  }
  out += lineEnd;
}

std::string HeaderRow(char separator) {
  std::string out;
  for (std::size_t i = 0; i < kHistoryColumns.size(); ++i) {
    if (i > 0) out += separator;
    out += kHistoryColumns[i];
  }
  out += kLineEnd;
  return out;
}

std::array<const std::string*, 4> FieldsOf(const HistoryEntry& e) {
  return {&e.time, &e.kind, &e.value, &e.points};
}

// One CSV record read from a position; the position moves past its end.
struct Record {
  std::vector<std::string> fields;
  bool sound = true;
  bool cutInQuotes = false;  // the bytes ended inside a quoted field
};

Record ReadRecord(std::string_view in, std::size_t& pos) {
  Record r;
  r.fields.emplace_back();
  bool quoted = false;      // inside a quoted field
  bool afterQuote = false;  // a quoted field has closed
  while (pos < in.size()) {
    const char c = in[pos++];
    if (quoted) {
      if (c != '"') {
        r.fields.back() += c;
      } else if (pos < in.size() && in[pos] == '"') {
        r.fields.back() += '"';
        ++pos;
      } else {
        quoted = false;
        afterQuote = true;
      }
      continue;
    }
    if (c == ',') {
      r.fields.emplace_back();
      afterQuote = false;
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && pos < in.size() && in[pos] == '\n') ++pos;
      return r;
    } else if (c == '"' && r.fields.back().empty() && !afterQuote) {
      quoted = true;
    } else {
      // Text after a closing quote; a quote inside an unquoted field is
      // taken as it stands.
      if (afterQuote) r.sound = false;
      r.fields.back() += c;
    }
  }
  if (quoted) {
    r.sound = false;
    r.cutInQuotes = true;
  }
  return r;
}

bool IsHeader(const Record& r) {
  if (r.fields.size() != kHistoryColumns.size()) return false;
  for (std::size_t i = 0; i < r.fields.size(); ++i)
    if (r.fields[i] != kHistoryColumns[i]) return false;
  return true;
}

// A spreadsheet saves an empty row with its separators.
bool IsBlankLine(const Record& r) {
  return r.sound &&
         std::all_of(r.fields.begin(), r.fields.end(), [](const std::string& f) { return f.empty(); });
}

bool IsSoundEntry(const Record& r) {
  if (!r.sound || r.fields.size() != 4) return false;
  for (const std::string& f : r.fields)
    if (!SoundText(f)) return false;
  return !r.fields[0].empty() && KnownKind(r.fields[1]) && !r.fields[2].empty();
}

bool Readable(const Record& r) { return IsHeader(r) || IsSoundEntry(r); }

// The record's fields read as code page 932. Only a record unreadable as
// UTF-8 is tried: the kinds and the header in code page 932 are no UTF-8,
// so the two readings of a record never both fit.
bool ReadAsCodePage932(Record& r) {
  std::vector<std::string> fields;
  for (const std::string& f : r.fields) {
    std::optional<std::string> text = Utf8FromCodePage932(f);
    if (!text) return false;
    fields.push_back(std::move(*text));
  }
  r.fields = std::move(fields);
  return true;
}

// How a history file already there is written: the rows appended to it
// take its encoding and line ends.
struct FileFormat {
  bool codePage932 = false;
  std::string_view lineEnd = kLineEnd;
};

// `whole`: the head is all of the file.
std::string_view FirstLineEnd(std::string_view head, bool whole) {
  const std::size_t at = head.find_first_of("\r\n");
  if (at == std::string_view::npos) return kLineEnd;
  if (head[at] == '\n') return "\n";
  if (at + 1 < head.size()) return head[at + 1] == '\n' ? kLineEnd : "\r";
  // A CR last in a head cut short may be the first half of a CR LF.
  return whole ? "\r" : kLineEnd;
}

// The first record of the head that is the program's own (a header or an
// entry) says which of the two encodings the file is in; a file with none
// such, or with the byte-order mark, is UTF-8.
bool HeadIsCodePage932(std::string_view head) {
  if (head.starts_with(kByteOrderMark)) return false;
  for (std::size_t pos = 0; pos < head.size();) {
    Record r = ReadRecord(head, pos);
    if (Readable(r)) return false;
    if (r.sound && ReadAsCodePage932(r) && Readable(r)) return true;
  }
  return false;
}

FileFormat FormatOf(const FileEnds& ends) {
  return {HeadIsCodePage932(ends.head), FirstLineEnd(ends.head, ends.size <= ends.head.size())};
}

// Whether bytes ending in `tail` end inside a quoted field. Exact when the
// tail is the whole file; otherwise read from the tail's first line break,
// which is right unless that break lies inside a quoted field itself.
bool EndsInsideQuotes(std::string_view tail, bool whole) {
  // As the reader reads it: behind its byte-order mark.
  if (whole && tail.starts_with(kByteOrderMark)) tail.remove_prefix(kByteOrderMark.size());
  if (!whole) {
    const std::size_t lineEnd = tail.find_first_of("\r\n");
    if (lineEnd == std::string_view::npos) return false;
    tail.remove_prefix(lineEnd + 1);
  }
  Record last;
  for (std::size_t pos = 0; pos < tail.size();) last = ReadRecord(tail, pos);
  return last.cutInQuotes;
}

}  // namespace

const char* ResultKindText(ResultKind kind) {
  switch (kind) {
    case ResultKind::Distance2p:
      return "2点間";
    case ResultKind::DistanceX:
      return "X座標";
    case ResultKind::DistanceY:
      return "Y座標";
    case ResultKind::Angle:
      return "角度";
    case ResultKind::Radius:
      return "半径";
    case ResultKind::Rectangle:
      return "矩形";
  }
  return "";
}

std::string HistoryTimeText(const LocalTime& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return text;
}

std::string HistoryPointsText(const std::vector<PixelPoint>& points) {
  std::string text;
  for (const PixelPoint& p : points) {
    if (!text.empty()) text += ' ';
    text += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
  }
  return text;
}

std::vector<int> HistoryRowsToCopy(const HistoryEntries& entries, std::vector<int> rows) {
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  std::erase_if(rows, [&](int r) { return r < 0 || static_cast<std::size_t>(r) >= entries.size(); });
  if (rows.empty())
    for (std::size_t i = 0; i < entries.size(); ++i) rows.push_back(static_cast<int>(i));
  return rows;
}

std::string HistoryCopyText(const HistoryEntries& entries, std::vector<int> rows) {
  std::string out = HeaderRow('\t');
  for (int r : HistoryRowsToCopy(entries, std::move(rows)))
    AppendRow(out, FieldsOf(entries[static_cast<std::size_t>(r)]), '\t', "\t\r\n\"");
  return out;
}

std::string HistoryCsv(const HistoryEntries& entries) {
  std::string out(kByteOrderMark);
  out += HeaderRow(',');
  for (const HistoryEntry& e : entries) AppendRow(out, FieldsOf(e), ',', ",\r\n\"");
  return out;
}

std::string HistoryAppendBytes(const FileEnds& ends, const HistoryEntries& rows) {
  if (ends.size == 0) return HistoryCsv(rows);
  const FileFormat format = FormatOf(ends);
  std::string out;
  const std::string_view tail = ends.tail;
  // A last line left open (a save without a final line break, a write cut
  // short) is ended first, and a quote it left open closed, so the rows
  // start records of their own.
  const bool quoteOpen = EndsInsideQuotes(tail, ends.size <= tail.size());
  if (quoteOpen) out += '"';
  if (quoteOpen || (!tail.empty() && tail.back() != '\r' && tail.back() != '\n')) out += format.lineEnd;
  for (const HistoryEntry& e : rows) {
    std::string row;
    AppendRow(row, FieldsOf(e), ',', ",\r\n\"", format.lineEnd);
    // A character code page 932 lacks keeps its row in UTF-8, which the
    // reader takes row by row.
    const std::optional<std::string> encoded =
        format.codePage932 ? CodePage932FromUtf8(row) : std::optional<std::string>();
    out += encoded ? *encoded : row;
  }
  return out;
}

HistoryCsvRead ReadHistoryCsv(std::string_view bytes) {
  HistoryCsvRead read;
  std::string_view in = bytes.substr(0, kHistoryFileLimit);
  if (bytes.size() > in.size()) read.unreadable = 1;
  if (in.starts_with(kByteOrderMark)) in.remove_prefix(kByteOrderMark.size());
  // Only the last entries stay; the ring keeps the work per record bounded.
  std::deque<HistoryEntry> kept;
  for (std::size_t pos = 0; pos < in.size();) {
    Record r = ReadRecord(in, pos);
    if (IsBlankLine(r)) continue;
    if (!Readable(r)) {
      Record decoded = r;
      if (r.sound && ReadAsCodePage932(decoded)) r = std::move(decoded);
    }
    // A header further down is two files put together.
    if (IsHeader(r)) continue;
    if (!IsSoundEntry(r)) {
      ++read.unreadable;
      continue;
    }
    kept.push_back(
        {std::move(r.fields[0]), std::move(r.fields[1]), std::move(r.fields[2]), std::move(r.fields[3])});
    if (kept.size() > kHistoryLimit) kept.pop_front();
  }
  read.entries.assign(std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()));
  return read;
}

}  // namespace zk
