// A monitor's EDID and what the system says of its monitors, from raw bytes.
// The input is the resolution (two 16-bit numbers, little endian), then
// texts between "\n--\n": the EDID read alone, and pairs of an EDID and a
// device name that make a list of monitors. A size read is none or a
// believable one lying like the resolution, the same block reads alike
// whatever it is read for but for the size, and the keys of a list are
// unique texts an Options.ini key may be, none only for a monitor of which
// nothing is known.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "platform/edid.h"
#include "platform/monitor_identity.h"

namespace {

constexpr std::string_view kSeparator = "\n--\n";

std::vector<std::string_view> Parts(std::string_view input) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = input.find(kSeparator);
    parts.push_back(input.substr(0, at));
    if (at == std::string_view::npos) return parts;
    input.remove_prefix(at + kSeparator.size());
  }
}

bool Believable(int mm, int px) {
  if (px == 0) return mm > 0;
  const double ppi = px * 25.4 / mm;
  return ppi >= 20 - 1e-9 && ppi <= 1000 + 1e-9;
}

void CheckSize(const zk::Edid& edid, int widthPx, int heightPx) {
  if (edid.widthMm == 0 || edid.heightMm == 0) {
    ZK_FUZZ_CHECK(edid.widthMm == 0 && edid.heightMm == 0);
    return;
  }
  ZK_FUZZ_CHECK(Believable(edid.widthMm, widthPx) && Believable(edid.heightMm, heightPx));
  ZK_FUZZ_CHECK(edid.widthMm <= 4095 && edid.heightMm <= 4095);
  if (widthPx > heightPx) ZK_FUZZ_CHECK(edid.widthMm >= edid.heightMm);
  if (widthPx < heightPx) ZK_FUZZ_CHECK(edid.widthMm <= edid.heightMm);
}

bool KeyText(const std::string& key) {
  for (const char c : key)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
          c == '_' || c == '-'))
      return false;
  return true;
}

std::string Lowered(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const int widthPx = data[0] | (data[1] << 8);
  const int heightPx = data[2] | (data[3] << 8);
  const std::string_view input(reinterpret_cast<const char*>(data) + 4, size - 4);
  const std::vector<std::string_view> parts = Parts(input);

  const std::optional<zk::Edid> edid = zk::ParseEdid(parts[0], widthPx, heightPx);
  if (edid) {
    ZK_FUZZ_CHECK(parts[0].size() >= 128);
    CheckSize(*edid, widthPx, heightPx);
    std::optional<zk::Edid> unsized = zk::ParseEdid(parts[0], 0, 0);
    ZK_FUZZ_CHECK(unsized);
    CheckSize(*unsized, 0, 0);
    unsized->widthMm = unsized->heightMm = 0;
    zk::Edid sized = *edid;
    sized.widthMm = sized.heightMm = 0;
    ZK_FUZZ_CHECK(sized == *unsized);
    ZK_FUZZ_CHECK(edid->maker.empty() || edid->maker.size() == 3);
  }

  std::vector<zk::MonitorReport> reports;
  zk::MonitorList monitors;
  for (std::size_t i = 1; i + 1 < parts.size() && reports.size() < 16; i += 2) {
    reports.push_back({std::string(parts[i]), std::string(parts[i + 1]), "System"});
    zk::Monitor m;
    m.bounds = {0, 0, widthPx, heightPx};
    monitors.push_back(m);
  }
  zk::DescribeMonitors(monitors, reports);
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const zk::Monitor& m = monitors[i];
    ZK_FUZZ_CHECK(KeyText(m.key));
    ZK_FUZZ_CHECK(!m.name.empty());
    const zk::MonitorIdentity identity = zk::IdentityOf(reports[i]);
    ZK_FUZZ_CHECK(m.key.empty() == identity.model.empty());
    if (!m.key.empty()) ZK_FUZZ_CHECK(m.key.starts_with(identity.model));
    for (std::size_t j = i + 1; j < monitors.size(); ++j)
      ZK_FUZZ_CHECK(m.key.empty() || Lowered(m.key) != Lowered(monitors[j].key));
  }
  return 0;
}
