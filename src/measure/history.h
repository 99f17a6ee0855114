#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"
#include "program/history_record.h"

namespace zk {

// The file beside the exe that keeps them across restarts.
inline constexpr const char* kHistoryFileName = "History.csv";
// A longer file is read up to this size.
inline constexpr std::size_t kHistoryFileLimit = 4 * 1024 * 1024;

// The columns of the history window, the copy text and the file.
inline constexpr std::array<const char*, 4> kHistoryColumns{"時刻", "種類", "値", "点"};

enum class ResultKind { Distance2p, DistanceX, DistanceY, Angle, Radius, Rectangle };
// "2点間", "X座標", "Y座標", "角度", "半径", "矩形".
const char* ResultKindText(ResultKind kind);

// "2025-01-31 09:05:00": sorts as text and reads as a date in a spreadsheet.
std::string HistoryTimeText(const LocalTime& time);
// Screen pixels, each point "(x, y)", separated by blanks.
std::string HistoryPointsText(const std::vector<PixelPoint>& points);

// The rows given, ascending, each once, those out of range left out; every
// row when none is given.
std::vector<int> HistoryRowsToCopy(const HistoryEntries& entries, std::vector<int> rows);

// Tab-separated lines with a header row, each ended by CR LF, as a
// spreadsheet pastes them into columns: the rows given (ascending, each
// once, those out of range left out), or every row when none is given. A
// field holding a tab, a line break or a quote is quoted, its quotes
// doubled.
std::string HistoryCopyText(const HistoryEntries& entries, std::vector<int> rows);

// History.csv and the "CSVで保存..." file: UTF-8 with a byte-order mark, a
// header row, CR LF after every row, and a field holding a comma, a quote
// or a line break quoted as RFC 4180 says.
std::string HistoryCsv(const HistoryEntries& entries);

// What an append adds to a history file of these ends: to a new or empty
// one, HistoryCsv(rows); to another, the rows in its own encoding (code
// page 932 when the first of the program's records in its head is, and
// UTF-8 for a row code page 932 lacks a character of) and with its own
// line ends (its first one's, CR LF when it has none yet), after a line
// break that ends a last line left open, and a quote that closes a field
// left open there.
std::string HistoryAppendBytes(const FileEnds& ends, const HistoryEntries& rows);

// What a read of such a file gives: the entries, the last kHistoryLimit of
// them, and the count of records it could not take (neither an entry, a
// header nor a blank line), one more for the bytes past kHistoryFileLimit;
// writing the entries back would lose those.
struct HistoryCsvRead {
  std::vector<HistoryEntry> entries;
  std::size_t unreadable = 0;
};

// In one pass over at most kHistoryFileLimit bytes. Lenient where a
// spreadsheet may have touched it: the byte-order mark and the header row
// may be missing, rows may end in CR LF, LF or CR, and a record that is not
// UTF-8 is read as code page 932 (a Japanese spreadsheet's plain save), the
// program's header and kinds in either. A record that is not sound is left
// out and reading goes on after it: one that is not four fields, text after
// a closing quote, a quote still open at the end (a truncated last line), a
// field that is neither encoding or holds a NUL, an unknown kind, an empty
// time or value. A row of empty fields is a blank line.
HistoryCsvRead ReadHistoryCsv(std::string_view bytes);

}  // namespace zk
