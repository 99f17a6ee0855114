// History.csv from raw bytes: the reader never crashes and keeps at most the
// limit; whatever it kept is written back as a file that reads to the same
// entries with nothing left unread, and the copy text holds a header and one
// line per entry. Rows appended to the bytes as a file of them read back as
// the last entries, whatever the bytes left open.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "measure/history.h"
#include "platform/services.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<zk::HistoryEntry> read = zk::ReadHistoryCsv(bytes).entries;
  ZK_FUZZ_CHECK(read.size() <= zk::kHistoryLimit);
  for (const zk::HistoryEntry& e : read) ZK_FUZZ_CHECK(!e.time.empty() && !e.value.empty());

  zk::History history;
  history.assign(read);
  const std::string written = zk::HistoryCsv(history.entries());
  ZK_FUZZ_CHECK(written.starts_with("\xEF\xBB\xBF"));
  ZK_FUZZ_CHECK(written.ends_with("\r\n"));
  const zk::HistoryCsvRead again = zk::ReadHistoryCsv(written);
  ZK_FUZZ_CHECK(again.entries == read);
  ZK_FUZZ_CHECK(again.unreadable == 0);

  const std::string copied = zk::HistoryCopyText(history.entries(), {});
  std::size_t lines = 0, quotes = 0;
  for (char c : copied) {
    if (c == '"') ++quotes;
    // A line break inside a quoted field is no line of the copy.
    if (c == '\n' && quotes % 2 == 0) ++lines;
  }
  ZK_FUZZ_CHECK(quotes % 2 == 0);
  ZK_FUZZ_CHECK(lines == read.size() + 1);

  // The tail is the whole file here, as for any file of up to kFileEndBytes.
  if (bytes.size() <= zk::kFileEndBytes) {
    const zk::HistoryEntries rows{
        {"2025-01-31 09:05:00", "X座標", "251.9526 [mm]", "(100, 200) (1100, 200) ※1点目の画面のDPIで換算"},
        {"a,\"b\"", "半径", "1\r\n2", ""},
    };
    const zk::FileEnds ends{bytes.size(), std::string(bytes), std::string(bytes)};
    const std::string appended = std::string(bytes) + zk::HistoryAppendBytes(ends, rows);
    const std::vector<zk::HistoryEntry> all = zk::ReadHistoryCsv(appended).entries;
    ZK_FUZZ_CHECK(all.size() >= rows.size());
    ZK_FUZZ_CHECK(std::equal(rows.begin(), rows.end(), all.end() - static_cast<std::ptrdiff_t>(rows.size())));
  }
  return 0;
}
