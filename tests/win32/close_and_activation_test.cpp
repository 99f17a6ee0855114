#include <vector>

#include "platform/ui/menu.h"
#include "win32_fixture.h"

namespace zk::win32 {
namespace {

class PlainForm : public ui::Form {
 public:
  PlainForm(ui::Desktop& d, const char* name) : ui::Form(d, name) {
    borderStyle = ui::BorderStyle::None;
    move(1500, 1500, 3000, 3000);
    finishDesign();
  }
};

struct TwoForms : Win32Desktop {
  PlainForm opener{desktop, "frmScale"};
  PlainForm host{desktop, "frmMnu"};
  ui::MenuItem menu{"mnuMenu", "メニュー"};
  ~TwoForms() override {
    host.unload();
    opener.unload();
  }
};

TEST_F(TwoForms, ACloseRequestRunsTheFormsOwnAnswerInsteadOfUnloading) {
  host.load();
  std::vector<ui::CloseReason> asked;
  host.onCloseRequest = [&](ui::CloseReason r) { asked.push_back(r); };
  HWND hwnd = HandleOf(host);
  SendMessageW(hwnd, WM_CLOSE, 0, 0);
  SendMessageW(hwnd, WM_ENDSESSION, TRUE, 0);
  EXPECT_EQ(asked,
            (std::vector<ui::CloseReason>{ui::CloseReason::UserCloseBox, ui::CloseReason::SessionEnding}));
  EXPECT_TRUE(host.loaded());
  EXPECT_TRUE(IsWindow(hwnd));
}

// Dismisses the open menu from inside its modal loop.
void CALLBACK DismissMenu(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  EndMenu();
}

TEST_F(TwoForms, AfterAPopupTheFormThatAskedForItIsActiveAgain) {
  host.load();
  opener.show();
  SetForegroundWindow(HandleOf(opener));
  settle();
  ASSERT_EQ(GetForegroundWindow(), HandleOf(opener));
  menu.add("mnuClose", "スケールを閉じる");

  SetTimer(nullptr, 0, 200, &DismissMenu);
  EXPECT_EQ(host.popupMenu(menu, &opener), nullptr);
  settle();
  EXPECT_EQ(GetForegroundWindow(), HandleOf(opener));
  EXPECT_EQ(GetFocus(), HandleOf(opener)) << "its keys reach it";
}

// Refuses every window the thread creates.
LRESULT CALLBACK RefuseCreation(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) return 1;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(TwoForms, AFormWhoseWindowCannotBeCreatedStaysUnloadedAndRunsNoLoad) {
  int loads = 0;
  opener.onLoad = [&] { ++loads; };
  HHOOK hook = SetWindowsHookExW(WH_CBT, &RefuseCreation, nullptr, GetCurrentThreadId());
  ASSERT_TRUE(hook);
  opener.show();
  UnhookWindowsHookEx(hook);
  EXPECT_FALSE(opener.loaded());
  EXPECT_FALSE(opener.visible());
  EXPECT_EQ(loads, 0);
  EXPECT_EQ(desktop.loadedCount(), 0);
  EXPECT_EQ(opener.handle(), 0u);

  opener.show();
  EXPECT_TRUE(opener.loaded()) << "a later attempt may succeed";
  EXPECT_EQ(loads, 1);
}

}  // namespace
}  // namespace zk::win32
