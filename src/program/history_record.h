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

// The results of this run and those read from the file, at most
// kHistoryLimit. Appending touches no file: the measure feature writes it.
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

// What the run knows of History.csv beside the exe. Each result goes on it
// as it is shown; its rows are read into the list only when first wanted.
struct HistoryFileState {
  // The start-up has found the program's folder: the file is used from now on.
  bool inUse = false;
  // Its rows are in the list (read, or there was none to read).
  bool listed = false;
  // Results that have not reached it yet, oldest first.
  HistoryEntries waiting;
  // A change that is not an append (a clearing, a new file in place of one
  // kept aside): the file is to be replaced by the list.
  bool replaceDue = false;
  // It could not be read whole: it goes aside under a name of its own
  // before anything replaces it.
  enum class Keep { No, Unreadable, TooLarge };
  Keep keepDue = Keep::No;
  // The balloon saying where it went, while the user has not seen it.
  std::string keptUntold;
  // The user has been told that results could not be written to it.
  bool failureTold = false;
};

}  // namespace zk
