#include <gtest/gtest.h>

#include "platform/win32/system.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {
namespace {

std::optional<std::wstring> ClipboardUnicodeText() {
  if (!OpenClipboard(nullptr)) return std::nullopt;
  std::optional<std::wstring> text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

TEST(Clipboard, HoldsAJapaneseResultAsUnicodeTextUntilCleared) {
  Win32Backend backend;
  ASSERT_TRUE(backend.clipboardClear());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  ASSERT_TRUE(backend.clipboardSetText("45.5 [度]"));
  EXPECT_EQ(ClipboardUnicodeText(), std::wstring(L"45.5 [\u5EA6]"));
  ASSERT_TRUE(backend.clipboardSetText("1440 [Twip]"));
  EXPECT_EQ(ClipboardUnicodeText(), std::wstring(L"1440 [Twip]"));
  ASSERT_TRUE(backend.clipboardClear());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
}

TEST(Clipboard, ReportsFailureWhileAnotherWindowHoldsIt) {
  Win32Backend backend;
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(backend.clipboardClear());
  EXPECT_FALSE(backend.clipboardSetText("x"));
  CloseClipboard();
}

TEST(SingleInstance, TheFirstLockHolderSeesNoOtherCopyAndLaterOnesDo) {
  auto first = std::make_unique<SingleInstanceLock>();
  if (first->anotherCopyRunning()) GTEST_SKIP() << "the program itself runs in this session";
  EXPECT_FALSE(first->anotherCopyRunning()) << "asking again keeps the answer";
  SingleInstanceLock second;
  EXPECT_TRUE(second.anotherCopyRunning());
  first.reset();
  SingleInstanceLock third;
  EXPECT_FALSE(third.anotherCopyRunning()) << "the lock goes with its holder";
}

}  // namespace
}  // namespace zk::win32
