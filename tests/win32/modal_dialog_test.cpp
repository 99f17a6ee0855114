#include <functional>

#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "win32_fixture.h"

namespace zk::win32 {
namespace {

class OwnerForm : public ui::Form {
 public:
  explicit OwnerForm(ui::Desktop& d) : ui::Form(d, "frmScale") {
    borderStyle = ui::BorderStyle::None;
    move(0, 0, 6000, 4500);
    finishDesign();
  }
};

class KnownLengthLikeForm : public ui::Form {
 public:
  explicit KnownLengthLikeForm(ui::Desktop& d)
      : ui::Form(d, "frmKnownLength"),
        text(*this, "txtLength"),
        ok(*this, "cmdOK"),
        cancel(*this, "cmdCancel") {
    borderStyle = ui::BorderStyle::FixedSingle;
    setCaption("実寸から補正値を求める");
    move(1500, 1500, 4200, 1500);
    text.move(120, 120, 2400, 300);
    ok.move(120, 600, 1200, 360);
    ok.setCaption("OK");
    ok.setDefault(true);
    cancel.move(1440, 600, 1200, 360);
    cancel.setCaption("キャンセル");
    cancel.setCancel(true);
    ok.onClick = [this] {
      chosen = "OK";
      unload();
    };
    cancel.onClick = [this] {
      chosen = "キャンセル";
      unload();
    };
    finishDesign();
  }
  ui::TextBox text;
  ui::Button ok;
  ui::Button cancel;
  std::string chosen;
};

std::function<void()> gWhileModal;

void CALLBACK RunWhileModal(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  if (auto f = std::move(gWhileModal)) f();
}

struct ModalDialog : Win32Desktop {
  OwnerForm owner{desktop};
  KnownLengthLikeForm dialog{desktop};
  void SetUp() override {
    owner.show();
    owner.setTopmostPixels(0, 0, 400, 300);
    settle();
  }
  ~ModalDialog() override {
    gWhileModal = nullptr;
    dialog.unload();
    owner.unload();
  }
  // Shows the dialog; what happens meanwhile runs inside its loop.
  void showModal(std::function<void()> meanwhile) {
    gWhileModal = std::move(meanwhile);
    ASSERT_NE(SetTimer(nullptr, 0, 50, &RunWhileModal), 0u);
    ui::ShowModal(dialog, &owner);
  }
  // A key as the keyboard delivers it: posted to the window with the focus.
  void press(UINT key) {
    HWND focus = GetFocus();
    PostMessageW(focus ? focus : HandleOf(dialog), WM_KEYDOWN, key, 1);
    PostMessageW(focus ? focus : HandleOf(dialog), WM_KEYUP, key, 0xC0000001);
  }
};

TEST_F(ModalDialog, TheOwnerTakesNoInputWhileTheDialogStaysAboveItUntilEscCancelsIt) {
  bool ownerEnabled = true, owned = false, topmost = false, shown = false;
  showModal([&] {
    HWND hwnd = HandleOf(dialog);
    shown = IsWindowVisible(hwnd);
    ownerEnabled = IsWindowEnabled(HandleOf(owner));
    owned = GetWindow(hwnd, GW_OWNER) == HandleOf(owner);
    topmost = (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    press(VK_ESCAPE);
  });
  EXPECT_TRUE(shown);
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(owned);
  EXPECT_TRUE(topmost) << "above a top-most owner";
  EXPECT_EQ(dialog.chosen, "キャンセル");
  EXPECT_FALSE(dialog.loaded());
  EXPECT_TRUE(IsWindowEnabled(HandleOf(owner))) << "the owner takes input again";
}

TEST_F(ModalDialog, EnterInTheTextBoxPressesTheDefaultButton) {
  showModal([&] {
    SetFocus(HandleOf(dialog.text));
    press(VK_RETURN);
  });
  EXPECT_EQ(dialog.chosen, "OK");
}

TEST_F(ModalDialog, EnterOnAnotherButtonPressesThatButton) {
  showModal([&] {
    SetFocus(HandleOf(dialog.cancel));
    press(VK_RETURN);
  });
  EXPECT_EQ(dialog.chosen, "キャンセル");
}

TEST_F(ModalDialog, TheDefaultButtonShowsItIsTheDefault) {
  dialog.load();
  showInactive(dialog);
  EXPECT_EQ(GetWindowLongW(HandleOf(dialog.ok), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_EQ(GetWindowLongW(HandleOf(dialog.cancel), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
}

TEST_F(ModalDialog, AnOwnerClosedMeanwhileLeavesTheDialogItsWindow) {
  HWND before = nullptr;
  bool dialogAlive = false;
  showModal([&] {
    before = HandleOf(dialog);
    owner.unload();
    dialogAlive = IsWindow(before) && dialog.loaded();
    dialog.unload();
  });
  EXPECT_TRUE(dialogAlive);
}

}  // namespace
}  // namespace zk::win32
