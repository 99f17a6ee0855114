#include "program/monitor_factors.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "platform/utf8_text.h"
#include "program/app.h"

namespace zk {

bool MonitorKeyLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return AsciiLower(x) < AsciiLower(y); });
}

bool SameMonitorKey(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

const std::string* MonitorFactors::find(std::string_view key) const {
  const auto at = byKey.find(key);
  return at == byKey.end() ? nullptr : &at->second;
}

void MonitorFactors::set(std::string_view key, const std::optional<std::string>& text) {
  const auto at = byKey.find(key);
  if (!text) {
    if (at != byKey.end()) byKey.erase(at);
  } else if (at != byKey.end()) {
    at->second = *text;
  } else {
    byKey.emplace(std::string(key), *text);
  }
}

bool operator==(const MonitorFactors& a, const MonitorFactors& b) {
  return std::equal(
      a.byKey.begin(), a.byKey.end(), b.byKey.begin(), b.byKey.end(),
      [](const auto& x, const auto& y) { return SameMonitorKey(x.first, y.first) && x.second == y.second; });
}

std::optional<double> MonitorFactorValue(std::string_view text) {
  constexpr double kBelow = 10;
  bool digit = false;
  bool point = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  double value = 0;
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || stop != text.data() + text.size()) return std::nullopt;
  if (!(value > 0 && value < kBelow)) return std::nullopt;
  return value;
}

MonitorList DescribedMonitors(const App& app) {
  MonitorList monitors = app.services.monitors();
  app.services.describeMonitors(monitors);
  return monitors;
}

}  // namespace zk
