// What the system tells of each monitor: its device (EnumDisplayDevicesW
// with EDD_GET_DEVICE_INTERFACE_NAME on the monitor's display) and the
// EDID that Windows keeps in the device's registry key, found through
// SetupAPI's monitor device interfaces and only ever read.
// clang-format off
#include "platform/win32/windows_headers.h"
#include <setupapi.h>
// clang-format on

#include <cwchar>
#include <string>
#include <vector>

#include "platform/monitor_identity.h"
#include "platform/win32/errors.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {

namespace {

// GUID_DEVINTERFACE_MONITOR, spelt out: the header defines it only for
// those who link its library.
constexpr GUID kMonitorInterface = {
    0xe6f07b5f, 0xee97, 0x4a90, {0xb0, 0x76, 0x33, 0xf5, 0x7b, 0xf4, 0xea, 0xa7}};
// An EDID is 128 bytes a block, and at most 255 extension blocks follow.
constexpr DWORD kMostEdidBytes = 128 * 256;

struct Display {
  std::wstring name;        // \\.\DISPLAYn
  std::wstring devicePath;  // the monitor's device interface; empty for none
  MonitorReport report;
};

// The display of the monitor at bounds; empty where the layout has changed
// since the list was made.
std::wstring DisplayAt(const PixelRect& bounds) {
  const RECT r{bounds.left, bounds.top, bounds.right, bounds.bottom};
  const HMONITOR monitor = MonitorFromRect(&r, MONITOR_DEFAULTTONULL);
  MONITORINFOEXW info{};
  info.cbSize = sizeof(info);
  if (!monitor || !GetMonitorInfoW(monitor, &info)) return {};
  const RECT& m = info.rcMonitor;
  if (m.left != r.left || m.top != r.top || m.right != r.right || m.bottom != r.bottom) return {};
  return info.szDevice;
}

// The first active monitor on the display (a mirrored display has several).
void ReadDevice(Display& d) {
  for (DWORD i = 0;; ++i) {
    DISPLAY_DEVICEW device{};
    device.cb = sizeof(device);
    if (!EnumDisplayDevicesW(d.name.c_str(), i, &device, EDD_GET_DEVICE_INTERFACE_NAME)) return;
    if (!(device.StateFlags & DISPLAY_DEVICE_ACTIVE)) continue;
    d.devicePath = device.DeviceID;
    d.report.device = Narrow(device.DeviceID);
    d.report.systemName = Narrow(device.DeviceString);
    return;
  }
}

// Each monitor's interface is looked for among the present ones: the
// system's own spelling of the path may differ in letter case.
void ReadEdids(SystemLibrary& setupapi, SystemLibrary& advapi32, std::vector<Display>& displays) {
  if (!setupapi.module() || !advapi32.module()) return;
  using GetClassDevs = decltype(&SetupDiGetClassDevsW);
  using EnumInterfaces = decltype(&SetupDiEnumDeviceInterfaces);
  using InterfaceDetail = decltype(&SetupDiGetDeviceInterfaceDetailW);
  using OpenDevRegKey = decltype(&SetupDiOpenDevRegKey);
  using DestroyList = decltype(&SetupDiDestroyDeviceInfoList);
  using QueryValue = decltype(&RegQueryValueExW);
  using CloseKey = decltype(&RegCloseKey);
  const auto getClassDevs = setupapi.function<GetClassDevs>("SetupDiGetClassDevsW");
  const auto enumInterfaces = setupapi.function<EnumInterfaces>("SetupDiEnumDeviceInterfaces");
  const auto interfaceDetail = setupapi.function<InterfaceDetail>("SetupDiGetDeviceInterfaceDetailW");
  const auto openDevRegKey = setupapi.function<OpenDevRegKey>("SetupDiOpenDevRegKey");
  const auto destroyList = setupapi.function<DestroyList>("SetupDiDestroyDeviceInfoList");
  const auto queryValue = advapi32.function<QueryValue>("RegQueryValueExW");
  const auto closeKey = advapi32.function<CloseKey>("RegCloseKey");
  if (!getClassDevs || !enumInterfaces || !interfaceDetail || !openDevRegKey || !destroyList || !queryValue ||
      !closeKey)
    return;

  const HDEVINFO set =
      getClassDevs(&kMonitorInterface, nullptr, nullptr, DIGCF_DEVICEINTERFACE | DIGCF_PRESENT);
  if (set == INVALID_HANDLE_VALUE) {
    ReportFailure("SetupDiGetClassDevsW");
    return;
  }
  for (DWORD i = 0;; ++i) {
    SP_DEVICE_INTERFACE_DATA found{};
    found.cbSize = sizeof(found);
    if (!enumInterfaces(set, nullptr, &kMonitorInterface, i, &found)) break;
    DWORD size = 0;
    interfaceDetail(set, &found, nullptr, 0, &size, nullptr);
    if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) continue;
    std::vector<DWORD> buffer(size / sizeof(DWORD) + 1);
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.data());
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof(device);
    if (!interfaceDetail(set, &found, detail, size, nullptr, &device)) continue;
    for (Display& d : displays) {
      if (d.devicePath.empty() || !d.report.edid.empty() ||
          _wcsicmp(d.devicePath.c_str(), detail->DevicePath) != 0)
        continue;
      const HKEY key = openDevRegKey(set, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_QUERY_VALUE);
      if (key == INVALID_HANDLE_VALUE) continue;
      DWORD type = 0, bytes = 0;
      if (queryValue(key, L"EDID", nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS && type == REG_BINARY &&
          bytes > 0 && bytes <= kMostEdidBytes) {
        std::string edid(bytes, '\0');
        if (queryValue(key, L"EDID", nullptr, &type, reinterpret_cast<BYTE*>(edid.data()), &bytes) ==
            ERROR_SUCCESS) {
          edid.resize(bytes);
          d.report.edid = std::move(edid);
        }
      }
      closeKey(key);
    }
  }
  destroyList(set);
}

}  // namespace

void Win32Backend::giveEdidForTests(const std::string& display, const std::string& edid) {
  edidOfDisplayForTests_[display] = edid;
  descriptionCache_.reset();
}

// Kept until the display changes: a monitor plugged in, out or in another
// port sends a display change, and each description costs milliseconds.
void Win32Backend::describeMonitors(MonitorList& monitors) const {
  if (descriptionCache_ && descriptionCache_->first == monitors) {
    monitors = descriptionCache_->second;
    return;
  }
  const MonitorList asked = monitors;
  std::vector<Display> displays;
  bool toRead = false;
  for (const Monitor& m : monitors) {
    Display& d = displays.emplace_back();
    d.name = DisplayAt(m.bounds);
    if (d.name.empty()) continue;
    ReadDevice(d);
    const auto given = edidOfDisplayForTests_.find(Narrow(d.name));
    if (given != edidOfDisplayForTests_.end())
      d.report.edid = given->second;
    else
      toRead = toRead || !d.devicePath.empty();
  }
  // Only now, when a monitor is first described, is SetupAPI loaded.
  if (toRead) ReadEdids(setupapi_, advapi32_, displays);
  std::vector<MonitorReport> reports;
  for (Display& d : displays) reports.push_back(std::move(d.report));
  DescribeMonitors(monitors, reports);
  descriptionCache_.emplace(asked, monitors);
}

}  // namespace zk::win32
