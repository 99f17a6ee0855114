#include "platform/monitors.h"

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
  explicit Listener(ui::Desktop& d) : ui::Form(d, "frmListener") { finishDesign(); }
};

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
  for (int i = 0; i < 3; ++i) {
    SendMessageW(owner, WM_DISPLAYCHANGE, 32,
                 MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
    SendMessageW(owner, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
  }
  // Past the settling time, with the timer's message run.
  for (int i = 0; i < 20; ++i) {
    backend.waitForEvents(50);
  }
  EXPECT_EQ(told, 0);
  form.unload();
}

}  // namespace
}  // namespace zk::win32
