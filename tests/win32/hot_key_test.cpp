#include <vector>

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
  // Another program's window, as the system sees it: one not of the backend.
  HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(other);
  ASSERT_TRUE(RegisterHotKey(other, 1, MOD_CONTROL | MOD_ALT | MOD_SHIFT, VK_F11));
  EXPECT_EQ(backend.registerHotKey(first, kId, kCombination), HotKeyRegistration::Taken);
  UnregisterHotKey(other, 1);
  DestroyWindow(other);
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

}  // namespace
}  // namespace zk::win32
