#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/monitors.h"

namespace zk {

class App;

// Monitor keys are matched without regard to letter case, as every key of
// Options.ini is: a line the user typed in lower case still names its monitor.
struct MonitorKeyLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};
bool SameMonitorKey(std::string_view a, std::string_view b);

// The calibration factors that monitors have of their own, by monitor key,
// each as the text it is written with (one digit, a point and decimals, as
// the calibration box takes it, or what the user wrote by hand). A monitor
// without one takes the calibration box's factor.
struct MonitorFactors {
  std::map<std::string, std::string, MonitorKeyLess> byKey;

  // The text of the monitor's own factor; nullptr for none.
  const std::string* find(std::string_view key) const;
  // Sets (or, with nullopt, removes) the factor of a key, keeping the
  // spelling the key already has.
  void set(std::string_view key, const std::optional<std::string>& text);
  bool empty() const { return byKey.empty(); }
  friend bool operator==(const MonitorFactors& a, const MonitorFactors& b);
};

// A factor's text as a number: digits with at most one point, above 0 and
// below 10 (the largest a known length gives). nullopt for anything else.
std::optional<double> MonitorFactorValue(std::string_view text);

// The monitors as monitors() gives them, each described (key, name,
// reported size). The backend keeps a description until the layout
// changes, so a live reading may ask at every pointer move.
MonitorList DescribedMonitors(const App& app);

// The options window's list: the monitors connected when it opened, then
// those only Options.ini knows, and their factors as edited in the window.
struct MonitorFactorsInWindow {
  MonitorList connected;
  std::vector<std::string> unconnectedKeys;
  MonitorFactors atOpen;
  MonitorFactors shown;
};

}  // namespace zk
