#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "settings/hot_key_setting.h"

namespace zk {
namespace {

constexpr std::uint8_t kCtrl = kHotKeyCtrl;
constexpr std::uint8_t kAlt = kHotKeyAlt;
constexpr std::uint8_t kShift = kHotKeyShift;
constexpr std::uint8_t kWin = kHotKeyWin;

TEST(ParseHotKey, ReadsModifiersAndOneKeyLastInAnyCaseAndOrder) {
  struct Case {
    const char* text;
    std::optional<HotKey> hotKey;
  };
  // Virtual keys: letters and digits their ASCII, F1 0x70, the numeric pad's
  // 0 0x60, Space 0x20, PageUp 0x21, Pause 0x13, PrintScreen 0x2C.
  const Case cases[] = {
      {"Ctrl+Alt+M", HotKey{kCtrl | kAlt, 0x4D}},
      {"Ctrl+Shift+F9", HotKey{kCtrl | kShift, 0x78}},
      {" ctrl + alt + m ", HotKey{kCtrl | kAlt, 0x4D}},
      {"Alt+Control+M", HotKey{kCtrl | kAlt, 0x4D}},
      {"Win+Shift+S", HotKey{kWin | kShift, 0x53}},
      {"Ctrl+Alt+7", HotKey{kCtrl | kAlt, 0x37}},
      {"Ctrl+Alt+Num7", HotKey{kCtrl | kAlt, 0x67}},
      {"Alt+Space", HotKey{kAlt, 0x20}},
      {"Ctrl+PageUp", HotKey{kCtrl, 0x21}},
      {"F9", HotKey{0, 0x78}},
      {"Shift+F12", HotKey{kShift, 0x7B}},
      {"f24", HotKey{0, 0x87}},
      {"Pause", HotKey{0, 0x13}},
      {"PrintScreen", HotKey{0, 0x2C}},
      // Keys that type or move need Ctrl, Alt or Win.
      {"M", std::nullopt},
      {"Shift+M", std::nullopt},
      {"Shift+Left", std::nullopt},
      {"Num0", std::nullopt},
      // Not one combination.
      {"", std::nullopt},
      {"Ctrl+Ctrl+M", std::nullopt},
      {"Ctrl+", std::nullopt},
      {"+M", std::nullopt},
      {"Ctrl++M", std::nullopt},
      {"Ctrl+Alt", std::nullopt},
      {"Ctrl+M+Alt", std::nullopt},
      {"Ctrl+Alt+MM", std::nullopt},
      {"Ctrl+Alt+\xC3\x9C", std::nullopt},
      {"Hyper+M", std::nullopt},
      {"Ctrl,Alt,M", std::nullopt},
      {"F0", std::nullopt},
      {"F25", std::nullopt},
      {"F01", std::nullopt},
      {"Ctrl+Alt+F", HotKey{kCtrl | kAlt, 0x46}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(ParseHotKey(c.text), c.hotKey);
  }
}

TEST(HotKeyText, NamesModifiersInOrderThenTheKeyAndReadsBack) {
  struct Case {
    HotKey hotKey;
    const char* text;
  };
  const Case cases[] = {
      {{kCtrl | kAlt, 0x4D}, "Ctrl+Alt+M"},
      {{kCtrl | kShift, 0x78}, "Ctrl+Shift+F9"},
      {{kWin | kShift | kAlt | kCtrl, 0x51}, "Ctrl+Alt+Shift+Win+Q"},
      {{0, 0x13}, "Pause"},
      {{kCtrl, 0x65}, "Ctrl+Num5"},
      {{kAlt, 0x2E}, "Alt+Delete"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(HotKeyText(c.hotKey), c.text);
    EXPECT_EQ(ParseHotKey(c.text), c.hotKey);
  }
}

TEST(HotKeyFromOption, DefaultsWithoutAValueTurnsOffWhenEmptyAndKeepsTheDefaultForNonsense) {
  struct Case {
    std::optional<std::string> value;
    std::optional<HotKey> hotKey;
    bool understood;
  };
  const Case cases[] = {
      {std::nullopt, HotKey{kCtrl | kAlt, 0x4D}, true},
      {"", std::nullopt, true},
      {"  ", std::nullopt, true},
      {"Ctrl+Shift+F9", HotKey{kCtrl | kShift, 0x78}, true},
      {"Ctrl+Alt+M", HotKey{kCtrl | kAlt, 0x4D}, true},
      {"Strg+Alt+M", HotKey{kCtrl | kAlt, 0x4D}, false},
      {"none", HotKey{kCtrl | kAlt, 0x4D}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.value_or("(no value)"));
    const HotKeySetting s = HotKeyFromOption(c.value);
    EXPECT_EQ(s.hotKey, c.hotKey);
    EXPECT_EQ(s.understood, c.understood);
  }
  EXPECT_EQ(HotKeyOptionValue(std::nullopt), "");
  EXPECT_EQ(HotKeyOptionValue(HotKey{kCtrl | kShift, 0x78}), "Ctrl+Shift+F9");
}

}  // namespace
}  // namespace zk
