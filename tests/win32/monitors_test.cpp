#include "platform/monitors.h"

#include <vector>

#include "win32_fixture.h"

namespace zk::win32 {
namespace {

PixelRect WorkArea() {
  RECT r{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
  return {r.left, r.top, r.right, r.bottom};
}

HWND OwnerWindow() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM data) {
        wchar_t name[64]{};
        GetClassNameW(hwnd, name, 64);
        if (std::wstring(name) != L"Zelkora.Owner") return TRUE;
        *reinterpret_cast<HWND*>(data) = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

class Listener : public ui::Form {
 public:
  explicit Listener(ui::Desktop& d) : ui::Form(d, "frmListener") {
    move(0, 0, 1500, 1500);  // on the primary screen
    finishDesign();
  }
};

// Past the settling time of the display messages sent, with the timer's
// message run.
void SendDisplayChanges(Win32Backend& backend, HWND owner, int bursts) {
  for (int i = 0; i < bursts; ++i) {
    SendMessageW(owner, WM_DISPLAYCHANGE, 32,
                 MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
    SendMessageW(owner, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
  }
  for (int i = 0; i < 20; ++i) backend.waitForEvents(50);
}

TEST_F(Win32Desktop, TheOneScreenIsThePrimaryMonitorAtTheScreensDpi) {
  const MonitorList monitors = backend.monitors();
  ASSERT_EQ(monitors.size(), 1u);
  const PixelRect screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  EXPECT_EQ(monitors[0].bounds, screen);
  EXPECT_EQ(monitors[0].workArea, WorkArea());
  EXPECT_EQ(monitors[0].dpi, static_cast<int>(DpiOfFactor(backend.twipsPerPixelX())));
  EXPECT_TRUE(monitors[0].primary);
}

// Every WM_SETTINGCHANGE wakes the check; only a new layout may reach the
// forms, or the overlay would take its picture again at each one.
TEST_F(Win32Desktop, ABurstOfDisplayMessagesWithTheLayoutUnchangedTellsNoForm) {
  Listener form(desktop);
  int told = 0;
  form.onDisplayChanged = [&] { ++told; };
  form.load();
  const HWND owner = OwnerWindow();
  ASSERT_TRUE(owner);
  SendDisplayChanges(backend, owner, 3);
  EXPECT_EQ(told, 0);
  form.unload();
}

// Hidden in the tray the program hears of no new DPI from WM_DPICHANGED:
// the layout the system settles on sets the factors to its primary's DPI,
// and the forms hear of it as of a DPI change.
TEST_F(Win32Desktop, ASettledLayoutTakesThePrimarysDpiForTheFactors) {
  Listener form(desktop);
  std::vector<double> oldFactors;
  form.onScreenScaleChanged = [&](double oldX, double) { oldFactors.push_back(oldX); };
  form.load();
  const HWND owner = OwnerWindow();
  ASSERT_TRUE(owner);
  const int listed = PrimaryMonitor(backend.monitors())->dpi;
  // Factors of another DPI than the layout's, as a change heard of by
  // nothing leaves them.
  const int other = listed == 144 ? 96 : 144;
  RECT suggested{};
  GetWindowRect(HandleOf(form), &suggested);
  SendMessageW(HandleOf(form), WM_DPICHANGED, MAKEWPARAM(other, other), reinterpret_cast<LPARAM>(&suggested));
  ASSERT_DOUBLE_EQ(backend.twipsPerPixelX(), 1440.0 / other);

  SendDisplayChanges(backend, owner, 1);
  EXPECT_DOUBLE_EQ(backend.twipsPerPixelX(), 1440.0 / listed);
  EXPECT_DOUBLE_EQ(backend.twipsPerPixelY(), 1440.0 / listed);
  EXPECT_EQ(oldFactors, (std::vector<double>{1440.0 / listed, 1440.0 / other}));
  form.unload();
}

}  // namespace
}  // namespace zk::win32
