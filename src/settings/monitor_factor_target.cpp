#include "settings/monitor_factor_target.h"

#include <algorithm>

namespace zk {

std::optional<std::string> KnownLengthFactorKey(const MonitorList& connected, const MonitorFactors& own,
                                                const Monitor& on) {
  if (on.key.empty()) return std::nullopt;
  if (own.find(on.key)) return on.key;
  if (on.primary) return std::nullopt;
  const bool anyOwn = std::any_of(connected.begin(), connected.end(),
                                  [&](const Monitor& m) { return !m.key.empty() && own.find(m.key); });
  if (!anyOwn) return std::nullopt;
  return on.key;
}

}  // namespace zk
