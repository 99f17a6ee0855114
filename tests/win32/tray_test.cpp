#include "platform/win32/system.h"
#include "win32_fixture.h"

namespace zk::win32 {
namespace {

class TrayForm : public ui::Form {
 public:
  explicit TrayForm(ui::Desktop& d) : ui::Form(d, "frmMain") {
    borderStyle = ui::BorderStyle::FixedSingle;
    move(1500, 1500, 3000, 3000);
    finishDesign();
  }
};

struct TrayIcon : Win32Desktop {
  TrayForm form{desktop};
  HWND hwnd = nullptr;
  UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  int lost = 0;

  void SetUp() override {
    form.onTrayIconLost = [this] { ++lost; };
    form.load();
    hwnd = HandleOf(form);
    ASSERT_TRUE(backend.trayAdd(form, "Zelkora"));
  }
  ~TrayIcon() override {
    backend.trayDelete(form);
    form.unload();
  }
  // What a new shell does: every top-level window hears of it.
  void broadcastTaskbarCreated() {
    SendMessageTimeoutW(HWND_BROADCAST, taskbarCreated, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
    settle();
  }
  // What the shell holds: a delete succeeds once per icon.
  int iconsHeld() {
    int n = 0;
    while (n < 5 && TrayDelete(hwnd)) ++n;
    return n;
  }
};

TEST_F(TrayIcon, ANewShellGetsTheIconBack) {
  ASSERT_TRUE(TrayDelete(hwnd));  // the old shell went away with it
  broadcastTaskbarCreated();
  EXPECT_EQ(iconsHeld(), 1);
  EXPECT_EQ(lost, 0);
}

TEST_F(TrayIcon, TheMessageWhileTheShellStillHoldsTheIconLeavesExactlyOne) {
  broadcastTaskbarCreated();
  broadcastTaskbarCreated();
  EXPECT_EQ(iconsHeld(), 1);
  EXPECT_EQ(lost, 0);
}

TEST_F(TrayIcon, ABalloonTipNeedsTheIcon) {
  EXPECT_TRUE(
      backend.trayBalloon(form, "Zelkora", "ホットキー Ctrl+Alt+M は他のプログラムが使用しています。"));
  backend.trayDelete(form);
  EXPECT_FALSE(backend.trayBalloon(form, "Zelkora", "no icon"));
}

TEST_F(TrayIcon, AFormWithoutAnIconAddsNone) {
  backend.trayDelete(form);
  broadcastTaskbarCreated();
  EXPECT_EQ(iconsHeld(), 0);
}

}  // namespace
}  // namespace zk::win32
