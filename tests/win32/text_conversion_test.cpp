#include <gtest/gtest.h>

#include "platform/win32/text.h"

namespace zk::win32 {
namespace {

TEST(Utf16Boundary, RoundTripsJapaneseAndCharactersBeyondTheBasicPlane) {
  const std::string texts[] = {"", "Zelkora", "「Zelkora」を終了しますか？", "24.18745 [mm]", "😀 ①"};
  for (const std::string& text : texts) {
    const std::optional<std::wstring> wide = WideFromUtf8(text);
    ASSERT_TRUE(wide) << text;
    EXPECT_EQ(Utf8FromWide(*wide), text);
  }
  EXPECT_EQ(WideFromUtf8("終了"), std::wstring(L"\u7D42\u4E86"));
  EXPECT_EQ(WideFromUtf8("😀")->size(), 2u) << "a surrogate pair";
}

TEST(Utf16Boundary, RejectsBrokenInputButShowsItReplaced) {
  EXPECT_FALSE(WideFromUtf8("abc\xC3"));
  EXPECT_FALSE(WideFromUtf8("\xFF\xFE"));
  EXPECT_FALSE(Utf8FromWide(std::wstring(1, static_cast<wchar_t>(0xD800))));
  EXPECT_EQ(Widen("a\xFF"), std::wstring(L"a\uFFFD"));
}

}  // namespace
}  // namespace zk::win32
