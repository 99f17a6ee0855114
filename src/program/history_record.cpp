#include "program/history_record.h"

#include <iterator>
#include <utility>

namespace zk {

void History::append(HistoryEntry entry) {
  entries_.push_back(std::move(entry));
  while (entries_.size() > kHistoryLimit) entries_.pop_front();
}

void History::assign(std::vector<HistoryEntry> entries) {
  const std::size_t skip = entries.size() > kHistoryLimit ? entries.size() - kHistoryLimit : 0;
  entries_.assign(std::make_move_iterator(entries.begin() + static_cast<std::ptrdiff_t>(skip)),
                  std::make_move_iterator(entries.end()));
}

}  // namespace zk
