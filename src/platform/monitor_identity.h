#pragma once

// Which monitor is which: the key, the name and the reported size of each
// monitor, from what the system says of it.

#include <string>
#include <vector>

#include "platform/monitors.h"

namespace zk {

// What the system says of one monitor.
struct MonitorReport {
  // Its EDID as the system keeps it; "" where there is none.
  std::string edid{};
  // Its device as the system names it: the device interface
  // ("\\?\DISPLAY#DEL4080#5&2b4bc2b&0&UID4352#{...}") or the device id
  // ("DISPLAY\DEL4080\5&2b4bc2b&0&UID4352"); "" where it names none.
  std::string device{};
  // The system's own name for it ("Generic PnP Monitor"); "" for none.
  std::string systemName{};
};

// What a monitor's key is made of, each part a text of [A-Za-z0-9._-].
struct MonitorIdentity {
  std::string model{};      // maker and product code ("DEL4080"); "" where nothing is known
  std::string serial{};     // the serial number; "" for none
  std::string connector{};  // the port or target the system reports it on; "" for none
};

MonitorIdentity IdentityOf(const MonitorReport& report);

// A key for each identity, unique in the list (letter case aside): the
// model; where two share it, the serial number added, then the connector,
// then a number from 2 in the order of the list. "" for a monitor of which
// nothing is known.
std::vector<std::string> MonitorKeys(const std::vector<MonitorIdentity>& identities);

// Each monitor's key, name (the monitor's own, else the system's) and
// reported size, from the report at the same place (one for each monitor).
void DescribeMonitors(MonitorList& monitors, const std::vector<MonitorReport>& reports);

}  // namespace zk
