#include "platform/monitor_identity.h"

#include <cstdio>
#include <optional>
#include <string_view>

#include "platform/edid.h"

namespace zk {

namespace {

// What a key may hold: an Options.ini key's characters, readable as they are.
bool KeyCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-';
}

std::string KeyPart(std::string_view text) {
  std::string part;
  for (const char c : text) {
    const char kept = KeyCharacter(c) ? c : '_';
    if (kept == '_' && (part.empty() || part.back() == '_')) continue;
    part += kept;
  }
  while (!part.empty() && part.back() == '_') part.pop_back();
  return part;
}

std::string Lowered(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The parts of a device name between its separators: the enumerator
// ("DISPLAY"), the model, the instance, then the interface class.
std::vector<std::string_view> DeviceParts(std::string_view device) {
  if (device.starts_with("\\\\?\\")) device.remove_prefix(4);
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= device.size(); ++i) {
    if (i < device.size() && device[i] != '#' && device[i] != '\\') continue;
    if (i > start) parts.push_back(device.substr(start, i - start));
    start = i + 1;
  }
  return parts;
}

// The instance names the target the monitor hangs on last
// ("5&2b4bc2b&0&UID4352"): that part, else the whole of it.
std::string_view ConnectorOf(std::string_view instance) {
  const std::size_t last = instance.rfind('&');
  const std::string_view tail = last == std::string_view::npos ? instance : instance.substr(last + 1);
  return tail.starts_with("UID") ? tail : instance;
}

std::string ModelOf(const Edid& edid) {
  char code[5];
  std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(edid.productCode));
  return edid.maker + code;
}

std::string SerialOf(const Edid& edid) {
  if (!edid.serialText.empty()) return edid.serialText;
  return edid.serialNumber != 0 ? std::to_string(edid.serialNumber) : std::string();
}

// Adds part to every key of the list that another key shares.
void TellApart(std::vector<std::string>& keys, const std::vector<std::string>& parts) {
  std::vector<bool> shared(keys.size(), false);
  for (std::size_t i = 0; i < keys.size(); ++i)
    for (std::size_t j = i + 1; j < keys.size(); ++j)
      if (!keys[i].empty() && Lowered(keys[i]) == Lowered(keys[j])) shared[i] = shared[j] = true;
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (shared[i] && !parts[i].empty()) keys[i] += "_" + parts[i];
}

}  // namespace

MonitorIdentity IdentityOf(const MonitorReport& report) {
  MonitorIdentity identity;
  const std::vector<std::string_view> parts = DeviceParts(report.device);
  if (parts.size() >= 2) identity.model = KeyPart(parts[1]);
  if (parts.size() >= 3) identity.connector = KeyPart(ConnectorOf(parts[2]));
  // The size is not wanted here: no resolution.
  if (const std::optional<Edid> edid = ParseEdid(report.edid, 0, 0)) {
    if (!edid->maker.empty()) identity.model = ModelOf(*edid);
    identity.serial = KeyPart(SerialOf(*edid));
  }
  return identity;
}

std::vector<std::string> MonitorKeys(const std::vector<MonitorIdentity>& identities) {
  std::vector<std::string> keys, serials, connectors;
  for (const MonitorIdentity& identity : identities) {
    keys.push_back(identity.model);
    serials.push_back(identity.serial);
    connectors.push_back(identity.connector);
  }
  TellApart(keys, serials);
  TellApart(keys, connectors);
  // Still alike: the first keeps its key, the others are numbered past the
  // keys given before them and those that follow.
  const std::vector<std::string> told = keys;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].empty()) continue;
    for (int n = 2;; ++n) {
      const std::string key = Lowered(keys[i]);
      bool taken = false;
      for (std::size_t j = 0; j < i && !taken; ++j) taken = Lowered(keys[j]) == key;
      for (std::size_t j = i + 1; j < keys.size() && !taken && n > 2; ++j) taken = Lowered(told[j]) == key;
      if (!taken) break;
      keys[i] = told[i] + "_" + std::to_string(n);
    }
  }
  return keys;
}

void DescribeMonitors(MonitorList& monitors, const std::vector<MonitorReport>& reports) {
  std::vector<MonitorIdentity> identities;
  for (std::size_t i = 0; i < monitors.size(); ++i)
    identities.push_back(i < reports.size() ? IdentityOf(reports[i]) : MonitorIdentity{});
  const std::vector<std::string> keys = MonitorKeys(identities);
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    Monitor& m = monitors[i];
    m.key = keys[i];
    m.name.clear();
    m.widthMm = m.heightMm = 0;
    if (i >= reports.size()) continue;
    const std::optional<Edid> edid =
        ParseEdid(reports[i].edid, m.bounds.right - m.bounds.left, m.bounds.bottom - m.bounds.top);
    m.name = edid && !edid->name.empty() ? edid->name : reports[i].systemName;
    if (edid) {
      m.widthMm = edid->widthMm;
      m.heightMm = edid->heightMm;
    }
  }
}

}  // namespace zk
