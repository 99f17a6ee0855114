#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace zk {

// The results kept, newest last; older ones give way.
inline constexpr std::size_t kHistoryLimit = 1000;

// One result as the history shows it, every field a text.
struct HistoryEntry {
  std::string time;    // HistoryTimeText
  std::string kind;    // ResultKindText
  std::string value;   // as the clipboard got it, with its unit: "24.18745 [mm]"
  std::string points;  // HistoryPointsText, then any note on how the value was read
  friend bool operator==(const HistoryEntry&, const HistoryEntry&) = default;
};
using HistoryEntries = std::deque<HistoryEntry>;

// The results of this run and those read at start, at most kHistoryLimit.
// Appending touches no file: the file is written at quit.
class History {
 public:
  void append(HistoryEntry entry);
  // Entries as read from the file; only the last kHistoryLimit stay.
  void assign(std::vector<HistoryEntry> entries);
  void clear() { entries_.clear(); }
  const HistoryEntries& entries() const { return entries_; }

 private:
  HistoryEntries entries_;
};

}  // namespace zk
