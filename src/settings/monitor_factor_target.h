#pragma once

#include <optional>
#include <string>

#include "platform/monitors.h"
#include "program/monitor_factors.h"

namespace zk {

// Whose factor a known length measured on a monitor sets: the key of that
// monitor's own factor, or nullopt for the calibration box's. The box's on
// the primary, and wherever no monitor connected has a factor of its own, so
// that a program without them calibrates as it always has; but a monitor
// that has its own keeps it the one it sets, or the length would change
// nothing it reads. A monitor the system names no key for has the box's.
std::optional<std::string> KnownLengthFactorKey(const MonitorList& connected, const MonitorFactors& own,
                                                const Monitor& on);

}  // namespace zk
