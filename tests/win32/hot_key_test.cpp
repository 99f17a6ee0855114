#include <filesystem>
#include <string>
#include <vector>

#include "app/startup.h"
#include "import_slot.h"
#include "other_program_window.h"
#include "stored_data_fixture.h"
#include "win32_fixture.h"

namespace zk::win32 {
namespace {

class PlainForm : public ui::Form {
 public:
  PlainForm(ui::Desktop& d, std::string name) : ui::Form(d, std::move(name)) {
    borderStyle = ui::BorderStyle::FixedSingle;
    move(1500, 1500, 3000, 2000);
    finishDesign();
  }
};

// A combination no other test and no desktop uses.
constexpr HotKey kCombination{kHotKeyCtrl | kHotKeyAlt | kHotKeyShift, 0x7A};  // Ctrl+Alt+Shift+F11
constexpr int kId = 7;

struct HotKeys : Win32Desktop {
  PlainForm first{desktop, "frmMain"};
  PlainForm second{desktop, "frmOther"};
  std::vector<int> pressed;
  void SetUp() override {
    first.onHotKey = [this](int id) { pressed.push_back(id); };
    first.load();
    second.load();
  }
  ~HotKeys() override {
    second.unload();
    first.unload();
  }
};

TEST_F(HotKeys, ARegisteredCombinationIsTakenForAnyOtherWindowUntilItIsGiven) {
  ASSERT_EQ(backend.registerHotKey(first, kId, kCombination), HotKeyRegistration::Registered);
  EXPECT_EQ(backend.registerHotKey(second, kId, kCombination), HotKeyRegistration::Taken);

  backend.unregisterHotKey(first, kId);
  EXPECT_EQ(backend.registerHotKey(second, kId, kCombination), HotKeyRegistration::Registered);
  second.unload();
  EXPECT_EQ(backend.registerHotKey(first, kId, kCombination), HotKeyRegistration::Registered)
      << "an unloaded form gives its keys back";
}

TEST_F(HotKeys, ACombinationAnotherProgramHoldsIsTaken) {
  OtherProgramWindow other;
  ASSERT_TRUE(other.made());
  ASSERT_TRUE(other.hold(1, MOD_CONTROL | MOD_ALT | MOD_SHIFT, VK_F11));
  EXPECT_EQ(backend.registerHotKey(first, kId, kCombination), HotKeyRegistration::Taken);
  other.giveBack(1);
  EXPECT_EQ(backend.registerHotKey(first, kId, kCombination), HotKeyRegistration::Registered);
}

TEST_F(HotKeys, RegisteringAnIdAgainReplacesItsCombination) {
  ASSERT_EQ(backend.registerHotKey(first, kId, kCombination), HotKeyRegistration::Registered);
  const HotKey other{kHotKeyCtrl | kHotKeyAlt | kHotKeyShift, 0x7B};  // F12
  ASSERT_EQ(backend.registerHotKey(first, kId, other), HotKeyRegistration::Registered);
  EXPECT_EQ(backend.registerHotKey(second, 1, kCombination), HotKeyRegistration::Registered)
      << "the old combination was given back";
}

TEST_F(HotKeys, APressReachesTheFormWithItsId) {
  ASSERT_EQ(backend.registerHotKey(first, kId, kCombination), HotKeyRegistration::Registered);
  // Under Wine a key press reaches no program while none has the focus:
  // the message the system posts stands for it.
  ASSERT_TRUE(
      PostMessageW(HandleOf(first), WM_HOTKEY, kId, MAKELPARAM(MOD_CONTROL | MOD_ALT | MOD_SHIFT, VK_F11)));
  settle();
  EXPECT_EQ(pressed, std::vector<int>{kId});
}

TEST_F(HotKeys, AFormWithoutAWindowRegistersNothing) {
  second.unload();
  EXPECT_EQ(backend.registerHotKey(second, kId, kCombination), HotKeyRegistration::Failed);
}

// What the program asks of the shell: icons added, and balloons, each
// passed on.
struct ShellCalls {
  int iconsAdded = 0;
  std::vector<std::wstring> balloons;
  HWND balloonWindow = nullptr;
};
ShellCalls* shellCalls = nullptr;
BOOL WINAPI WatchShell(DWORD message, PNOTIFYICONDATAW data);
ImportHook<decltype(&WatchShell)>* shellHook = nullptr;
BOOL WINAPI WatchShell(DWORD message, PNOTIFYICONDATAW data) {
  if (shellCalls && message == NIM_ADD) ++shellCalls->iconsAdded;
  if (shellCalls && message == NIM_MODIFY && (data->uFlags & NIF_INFO) && data->szInfo[0]) {
    shellCalls->balloons.push_back(data->szInfo);
    shellCalls->balloonWindow = data->hWnd;
  }
  return shellHook->original()(message, data);
}

// The program started on the real backend in a folder of its own, with a
// hot key in Options.ini that a window of another program holds already.
struct StartWithTakenHotKey : ::testing::Test {
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 (L"zelkora ホットキー " + std::to_wstring(GetCurrentProcessId()));
  OtherProgramWindow other;
  ShellCalls calls;
  ImportHook<decltype(&WatchShell)> hook{"shell32.dll", "Shell_NotifyIconW", &WatchShell};

  void SetUp() override {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // Settings whose calibration guide was seen, so the start asks nothing.
    WriteContents(folder / L"AppData.dat", "1,80,0,0,0,1,0,1.00,0,0,0,0,0,1\r\n");
    WriteContents(folder / L"Options.ini", "HotKey=Ctrl+Alt+Shift+F10\r\n");
    ASSERT_TRUE(other.made());
    ASSERT_TRUE(other.hold(1, MOD_CONTROL | MOD_ALT | MOD_SHIFT, VK_F10));
    ASSERT_TRUE(hook.active());
    shellHook = &hook;
    shellCalls = &calls;
  }
  ~StartWithTakenHotKey() override {
    shellCalls = nullptr;
    shellHook = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

TEST_F(StartWithTakenHotKey, TheProgramStartsWithoutItAndSaysSoOnceByABalloonOnItsTrayIcon) {
  ProgramOnWin32 program(folder);
  program.services.folder = Narrow(folder.wstring());
  StartProgram(program.app);
  for (int i = 0; i < 5; ++i) {
    program.backend.yield();
    Sleep(20);
  }
  ASSERT_TRUE(program.app.frmMain.loaded()) << "the program runs";
  EXPECT_EQ(calls.iconsAdded, 1);
  ASSERT_EQ(calls.balloons.size(), 1u);
  EXPECT_NE(calls.balloons[0].find(L"Ctrl+Alt+Shift+F10"), std::wstring::npos) << Narrow(calls.balloons[0]);
  EXPECT_EQ(calls.balloonWindow, HandleOf(program.app.frmMain)) << "on the program's own icon";
  EXPECT_TRUE(program.services.messages.empty()) << "no message box";

  // Back from the tray and into it again: said already.
  program.app.frmMain.onTrayMessage(513, ui::kLeftButton);
  program.app.frmMain.setWindowState(ui::WindowState::Minimized);
  program.backend.yield();
  EXPECT_EQ(calls.iconsAdded, 2);
  EXPECT_EQ(calls.balloons.size(), 1u);

  // The program holds none of it: given up by the other window, the keys
  // are free for anyone.
  other.giveBack(1);
  EXPECT_TRUE(other.couldTake(MOD_CONTROL | MOD_ALT | MOD_SHIFT, VK_F10));

  program.app.appState.closing = 1;
  program.app.frmMain.unload(ui::CloseReason::Code);
  EXPECT_TRUE(program.services.messages.empty());
}

}  // namespace
}  // namespace zk::win32
