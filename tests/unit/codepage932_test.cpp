#include "platform/codepage932.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/text_decoding.h"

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
  // Bytes that are a character on some systems only, and what they would be.
  for (const char* bytes : {"\x80", "\xA0", "\xFD", "\xFE", "\xFF"}) EXPECT_FALSE(Utf8FromCodePage932(bytes));
  EXPECT_FALSE(CodePage932FromUtf8("\xC2\x80"));      // U+0080
  EXPECT_FALSE(CodePage932FromUtf8("\xEF\xA3\xB0"));  // U+F8F0
}

TEST(CodePage932Lossy, WritesEachCharacterTheCodePageLacksAsAQuestionMark) {
  const CodePageCase cases[] = {
      {"新版", "\x90\x56\x94\xC5"},
      {"1〜2", "1?2"},         // U+301C; its look-alike 0x8160 reads back as U+FF5E
      {"−5", "?5"},            // U+2212; 0x817C reads back as U+FF0D
      {"© ¥ ‾", "? ? ?"},      // none of them, and no look-alikes either
      {"祝😀!", "\x8F\x6A?!"},  // beyond the basic plane: one character, one "?"
      {"a\xC3"
       "b",
       "a?b"},                // not UTF-8
      {"\xEF\xBF\xBD", "?"},  // U+FFFD
  };
  for (const CodePageCase& c : cases) EXPECT_EQ(CodePage932FromUtf8Lossy(c.utf8), c.cp932) << c.utf8;
}

TEST(CodePage932Lossy, ReadsEachByteThatIsNoCharacterAsAReplacementCharacter) {
  using namespace std::string_literals;
  const std::string fffd = "\xEF\xBF\xBD";
  const std::pair<std::string, std::string> cases[] = {
      {"\x82\xA8\x92\x6D\x82\xE7\x82\xB9", "お知らせ"},
      {"\x87\x40\xFA\x40\xED\x40", "①ⅰ纊"},  // NEC, IBM and NEC-selected IBM extensions
      {"\x81", fffd},                        // a lead byte at the end
      {"\x85"
       "e",
       fffd + "e"},        // an unassigned pair whose second byte is ASCII
      {"\x85\x80", fffd},  // ... or not
      {"\x80\xA0\xFD", fffd + fffd + fffd},
      {"a\0b"s, "ab"},  // NUL dropped
  };
  for (const auto& [bytes, utf8] : cases) EXPECT_EQ(Utf8FromCodePage932Lossy(bytes), utf8) << utf8;
}

}  // namespace
}  // namespace zk
