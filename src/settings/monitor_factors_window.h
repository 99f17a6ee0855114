#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/monitors.h"
#include "platform/ui/controls.h"
#include "program/monitor_factors.h"

namespace zk {

class App;
struct Options;

// The options window's "画面ごとの補正値": the monitors the system reports
// now (then those only Options.ini has a factor for), a factor set, offered
// from the reported size or returned to the box's for the selected one. The
// window keeps its edits until OK.

// The list's rows: name, resolution, DPI, reported size, factor.
std::vector<ui::ListRow> MonitorFactorRows(const MonitorFactorsInWindow& list);

// The factor a monitor's reported width gives: the known-length rule for a
// line across the whole monitor, its width in mm over the uncorrected mm of
// its width in pixels. nullopt without a reported size.
std::optional<std::string> ReportedSizeFactorText(App& app, const Monitor& monitor);

// The window opens: the monitors as the system reports them now.
void ShowMonitorFactors(App& app);
// OK: the factors edited in the window, into the options to be taken.
void TakeMonitorFactors(const App& app, Options& taken);
void WireMonitorFactors(App& app);

}  // namespace zk
