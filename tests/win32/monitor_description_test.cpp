// What the backend tells of the monitors. Wine keeps no EDID: the tests
// give one in its place for a display, or write one where Windows keeps it.
// clang-format off
#include "platform/win32/windows_headers.h"
#include <setupapi.h>
// clang-format on

#include <cwchar>
#include <string>
#include <vector>

#include "../unit/edid_bytes.h"
#include "platform/monitors.h"
#include "platform/win32/text.h"
#include "win32_fixture.h"

namespace zk::win32 {
namespace {

// The monitor of the primary display as the system lists it.
DISPLAY_DEVICEW PrimaryDisplaysMonitor() {
  DISPLAY_DEVICEW device{};
  device.cb = sizeof(device);
  EXPECT_TRUE(EnumDisplayDevicesW(L"\\\\.\\DISPLAY1", 0, &device, EDD_GET_DEVICE_INTERFACE_NAME));
  return device;
}

bool KeyText(const std::string& key) {
  return !key.empty() &&
         key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-") ==
             std::string::npos;
}

// While it lives, the monitor's device key holds an EDID, as Windows keeps
// one: the key of the device interface path.
class KeptEdid {
 public:
  KeptEdid(const wchar_t* path, const std::string& edid) {
    static constexpr GUID kMonitorInterface = {
        0xe6f07b5f, 0xee97, 0x4a90, {0xb0, 0x76, 0x33, 0xf5, 0x7b, 0xf4, 0xea, 0xa7}};
    set_ = SetupDiGetClassDevsW(&kMonitorInterface, nullptr, nullptr, DIGCF_DEVICEINTERFACE | DIGCF_PRESENT);
    if (set_ == INVALID_HANDLE_VALUE) return;
    SP_DEVICE_INTERFACE_DATA found{};
    found.cbSize = sizeof(found);
    for (DWORD i = 0; SetupDiEnumDeviceInterfaces(set_, nullptr, &kMonitorInterface, i, &found); ++i) {
      std::vector<wchar_t> buffer(2048);
      auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.data());
      detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
      SP_DEVINFO_DATA device{};
      device.cbSize = sizeof(device);
      if (!SetupDiGetDeviceInterfaceDetailW(set_, &found, detail, 4096, nullptr, &device)) continue;
      if (_wcsicmp(detail->DevicePath, path) != 0) continue;
      key_ = SetupDiOpenDevRegKey(set_, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_SET_VALUE);
      if (key_ == INVALID_HANDLE_VALUE) return;
      kept_ = RegSetValueExW(key_, L"EDID", 0, REG_BINARY, reinterpret_cast<const BYTE*>(edid.data()),
                             static_cast<DWORD>(edid.size())) == ERROR_SUCCESS;
      return;
    }
  }
  ~KeptEdid() {
    if (kept_) RegDeleteValueW(key_, L"EDID");
    if (key_ != INVALID_HANDLE_VALUE) RegCloseKey(key_);
    if (set_ != INVALID_HANDLE_VALUE) SetupDiDestroyDeviceInfoList(set_);
  }
  KeptEdid(const KeptEdid&) = delete;
  KeptEdid& operator=(const KeptEdid&) = delete;
  bool kept() const { return kept_; }

 private:
  HDEVINFO set_ = INVALID_HANDLE_VALUE;
  HKEY key_ = static_cast<HKEY>(INVALID_HANDLE_VALUE);
  bool kept_ = false;
};

struct MonitorDescription : Win32Desktop {
  MonitorList described() {
    MonitorList monitors = backend.monitors();
    backend.describeMonitors(monitors);
    return monitors;
  }
};

TEST_F(MonitorDescription, AMonitorWithoutEdidIsNamedAndKeyedAsTheSystemTellsOfIt) {
  const MonitorList monitors = described();
  ASSERT_EQ(monitors.size(), 1u);
  const DISPLAY_DEVICEW device = PrimaryDisplaysMonitor();
  EXPECT_TRUE(KeyText(monitors[0].key)) << monitors[0].key;
  EXPECT_EQ(monitors[0].name, Narrow(device.DeviceString));
  EXPECT_FALSE(monitors[0].name.empty());
  EXPECT_EQ(monitors[0].widthMm, 0);
  EXPECT_EQ(monitors[0].heightMm, 0);
  // The same monitor, the same key.
  EXPECT_EQ(described()[0].key, monitors[0].key);
}

TEST_F(MonitorDescription, TheEdidOfADisplayGivesTheKeyNameAndSize) {
  const MonitorList plain = described();
  ASSERT_EQ(plain.size(), 1u);
  const PixelRect screen = plain[0].bounds;
  // A 24-inch monitor of the screen's shape.
  EdidBlock edid;
  edid.timingWidthMm = 531;
  edid.timingHeightMm = 531 * (screen.bottom - screen.top) / (screen.right - screen.left);
  backend.giveEdidForTests("\\\\.\\DISPLAY1", edid.bytes());
  const MonitorList monitors = described();
  ASSERT_EQ(monitors.size(), 1u);
  EXPECT_EQ(monitors[0].key, "DELA0C4");
  EXPECT_EQ(monitors[0].name, "DELL U2415");
  EXPECT_EQ(monitors[0].widthMm, edid.timingWidthMm);
  EXPECT_EQ(monitors[0].heightMm, edid.timingHeightMm);
  EXPECT_EQ(monitors[0].bounds, plain[0].bounds);
  EXPECT_EQ(monitors[0].dpi, plain[0].dpi);

  // An EDID cut short is none: what the system says stands.
  backend.giveEdidForTests("\\\\.\\DISPLAY1", edid.bytes().substr(0, 100));
  EXPECT_EQ(described(), plain);
}

TEST_F(MonitorDescription, TheEdidIsReadWhereTheSystemKeepsIt) {
  EdidBlock edid;
  edid.name = "Kept";
  edid.timingWidthMm = edid.timingHeightMm = 0;  // the basic size, 52 x 32 cm
  MonitorList monitors;
  {
    const KeptEdid kept(PrimaryDisplaysMonitor().DeviceID, edid.bytes());
    ASSERT_TRUE(kept.kept());
    monitors = described();
  }
  ASSERT_EQ(monitors.size(), 1u);
  EXPECT_EQ(monitors[0].key, "DELA0C4");
  EXPECT_EQ(monitors[0].name, "Kept");
  EXPECT_EQ(monitors[0].widthMm, 520);
  EXPECT_EQ(monitors[0].heightMm, 320);
  // Gone again: kept until the display changes, as it does when a monitor
  // goes or comes.
  EXPECT_EQ(described()[0].name, "Kept");
  backend.screenChanged();
  EXPECT_NE(described()[0].name, "Kept");
}

TEST_F(MonitorDescription, AMonitorNoLongerThereIsDescribedAsNone) {
  backend.giveEdidForTests("\\\\.\\DISPLAY1", EdidBlock{}.bytes());
  MonitorList monitors = backend.monitors();
  ASSERT_FALSE(monitors.empty());
  monitors[0].bounds.right += 1;  // a layout that has changed since
  backend.describeMonitors(monitors);
  EXPECT_EQ(monitors[0].key, "");
  EXPECT_EQ(monitors[0].name, "");
}

}  // namespace
}  // namespace zk::win32
