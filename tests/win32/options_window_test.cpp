/*
 * Starts the whole program on a scratch folder and changes its hot key through the options window,
 * once to a combination already taken and once to a free one. Windows grants a combination to one
 * holder at a time, so the other window's trial registration shows from outside what the program
 * holds at each step. The steps build on each other: F11 from the settings, F10 refused, F12
 * taken, then all given back.
 */
#include <string>

#include "app/startup.h"
#include "other_program_window.h"
#include "platform/ui/dialog.h"
#include "scratch_folder.h"
#include "stored_data_fixture.h"
#include "win32_fixture.h"

namespace zk::win32 {
namespace {

// The same three modifiers as in kF10 and kF12, in the flags RegisterHotKey uses.
constexpr UINT kCtrlAltShift = MOD_CONTROL | MOD_ALT | MOD_SHIFT;
constexpr HotKey kF10{kHotKeyCtrl | kHotKeyAlt | kHotKeyShift, VK_F10};
constexpr HotKey kF12{kHotKeyCtrl | kHotKeyAlt | kHotKeyShift, VK_F12};

// The program's folder, with settings that ask nothing at start and
// Ctrl+Alt+Shift+F11 for the hot key, beside a window of another program
// that holds Ctrl+Alt+Shift+F10.
struct OptionsWindowOnWin32 : ::testing::Test {
  ScratchFolder folder{L"zelkora オプション"};
  OtherProgramWindow other;

  void SetUp() override {
    // Both files have to be there before the test starts the program, which takes its hot key from
    // them.
    WriteContents(folder.path() / L"AppData.dat", "1,80,0,0,0,1,0,1.00,0,0,0,0,0,1\r\n");
    WriteContents(folder.path() / L"Options.ini", "HotKey=Ctrl+Alt+Shift+F11\r\n");
    ASSERT_TRUE(other.made());
    ASSERT_TRUE(other.hold(1, kCtrlAltShift, VK_F10));
  }
};

TEST_F(OptionsWindowOnWin32, ACombinationAnotherProgramHoldsIsRefusedInTheWindowAndTheOldOneStaysHeld) {
  ProgramOnWin32 program(folder.path());
  program.services.folder = Narrow(folder.path().wstring());
  App& app = program.app;
  StartProgram(app);
  ASSERT_TRUE(app.frmMain.loaded());
  ASSERT_FALSE(other.couldTake(kCtrlAltShift, VK_F11)) << "the program holds its combination";

  app.frmMnu.mnuOptions.click();
  FrmOptions& f = app.frmOptions;
  ASSERT_TRUE(f.visible());
  EXPECT_EQ(SendMessageW(HandleOf(f.hkyHotKey), HKM_GETHOTKEY, 0, 0),
            MAKEWORD(VK_F11, HOTKEYF_CONTROL | HOTKEYF_ALT | HOTKEYF_SHIFT));
  f.hkyHotKey.setHotKey(kF10);
  ui::PressDialogKey(f, ui::DialogKey::Enter);
  ASSERT_EQ(program.services.messages.size(), 1u);
  EXPECT_EQ(program.services.messages[0],
            "ホットキー Ctrl+Alt+Shift+F10 "
            "は他のプログラムが使っているため使えません。別の組み合わせを選んでください。");
  EXPECT_TRUE(f.visible()) << "left open for another combination";
  EXPECT_FALSE(other.couldTake(kCtrlAltShift, VK_F11)) << "the old one is still held";
  EXPECT_EQ(app.options.hotKey, (HotKey{kHotKeyCtrl | kHotKeyAlt | kHotKeyShift, VK_F11}));

  f.hkyHotKey.setHotKey(kF12);
  ui::PressDialogKey(f, ui::DialogKey::Enter);
  // Still the one message from the refusal: the second combination was accepted without a word.
  EXPECT_EQ(program.services.messages.size(), 1u);
  EXPECT_FALSE(f.loaded());
  EXPECT_EQ(app.options.hotKey, kF12);
  EXPECT_FALSE(other.couldTake(kCtrlAltShift, VK_F12));
  EXPECT_TRUE(other.couldTake(kCtrlAltShift, VK_F11)) << "given back once the new one is held";

  // The new one reaches the program under whichever id it was given.
  int opened = 0;
  app.frmMnu.mnuScaleStartUp.onClick = [&opened] { ++opened; };
  // WM_HOTKEY carries the id in wParam, and the modifiers and key in lParam. Both ids are posted
  // and both must open the scale, hence the 2 expected below.
  for (WPARAM id : {1, 2})
    PostMessageW(HandleOf(app.frmMain), WM_HOTKEY, id, MAKELPARAM(kCtrlAltShift, VK_F12));
  // Posted messages wait in the queue, so several rounds give the program time to take them.
  for (int i = 0; i < 5; ++i) {
    program.backend.yield();
    Sleep(20);
  }
  EXPECT_EQ(opened, 2);

  app.appState.closing = 1;
  app.frmMain.unload(ui::CloseReason::Code);
  EXPECT_TRUE(other.couldTake(kCtrlAltShift, VK_F12)) << "given back at the end";
}

}  // namespace
}  // namespace zk::win32
