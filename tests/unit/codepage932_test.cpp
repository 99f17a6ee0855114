#include "platform/codepage932.h"

#include <gtest/gtest.h>

// Runs in both builds, so the Windows conversion and the one the headless
// backend uses elsewhere are held to the same bytes.
namespace zk {
namespace {

struct CodePageCase {
  const char* utf8;
  const char* cp932;
};

TEST(CodePage932, ConvertsBothWaysWhateverTheSystemLocale) {
  const CodePageCase cases[] = {
      {"", ""},
      {"Zelkora,1,0\r\n", "Zelkora,1,0\r\n"},
      {"日本", "\x93\xFA\x96\x7B"},
      {"お知らせ", "\x82\xA8\x92\x6D\x82\xE7\x82\xB9"},
      {"ｱ", "\xB1"},      // half-width katakana: one byte
      {"①", "\x87\x40"},  // an extension of the Windows code page
  };
  for (const CodePageCase& c : cases) {
    EXPECT_EQ(CodePage932FromUtf8(c.utf8), std::string(c.cp932)) << c.utf8;
    EXPECT_EQ(Utf8FromCodePage932(c.cp932), std::string(c.utf8)) << c.utf8;
  }
}

TEST(CodePage932, FailsInsteadOfGuessing) {
  // Lead bytes without (valid) trail bytes.
  EXPECT_FALSE(Utf8FromCodePage932("abc\x82"));
  EXPECT_FALSE(Utf8FromCodePage932("\x82\x20"));
  // Characters the code page lacks are not replaced by look-alikes or '?'.
  EXPECT_FALSE(CodePage932FromUtf8("\xE2\x82\xAC"));  // euro sign
  EXPECT_FALSE(
      CodePage932FromUtf8("Gr\xC3\xB6\xC3\x9F"
                          "e"));  // best fit would give "Grose"
  EXPECT_FALSE(CodePage932FromUtf8("😀"));
  // Stored as their ASCII look-alikes, these would read back as others.
  EXPECT_FALSE(CodePage932FromUtf8("\xC2\xA5"));      // yen sign
  EXPECT_FALSE(CodePage932FromUtf8("\xE2\x80\xBE"));  // overline
  EXPECT_FALSE(CodePage932FromUtf8("\xC3"));          // not UTF-8 at all
}

}  // namespace
}  // namespace zk
