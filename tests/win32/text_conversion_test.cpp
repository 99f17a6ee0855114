#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/win32/text.h"

namespace zk::win32 {
namespace {

TEST(Utf16Boundary, ConvertsJapaneseAndCharactersBeyondTheBasicPlaneBothWays) {
  const std::pair<std::string, std::wstring> cases[] = {
      {"", L""},
      {"Zelkora", L"Zelkora"},
      {"「Zelkora」を終了しますか？", L"\u300CZelkora\u300D\u3092\u7D42\u4E86\u3057\u307E\u3059\u304B\uFF1F"},
      {"24.18745 [mm]", L"24.18745 [mm]"},
      {"ｱ¥", L"\uFF71\u00A5"},
      {"😀 ①", std::wstring{static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00), L' ', L'\u2460'}},
  };
  for (const auto& [utf8, utf16] : cases) {
    EXPECT_EQ(WideFromUtf8(utf8), utf16) << utf8;
    EXPECT_EQ(Utf8FromWide(utf16), utf8) << utf8;
  }
}

TEST(Utf16Boundary, RejectsBrokenInputButShowsItReplaced) {
  EXPECT_FALSE(WideFromUtf8("abc\xC3"));
  EXPECT_FALSE(WideFromUtf8("\xFF\xFE"));
  EXPECT_FALSE(Utf8FromWide(std::wstring(1, static_cast<wchar_t>(0xD800))));
  EXPECT_EQ(Widen("a\xFF"), std::wstring(L"a\uFFFD"));
  EXPECT_EQ(Narrow(std::wstring(1, static_cast<wchar_t>(0xD800))), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace zk::win32
