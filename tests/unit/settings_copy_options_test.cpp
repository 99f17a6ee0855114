/*
 * Checks the three copy options in Options.ini: LogicalPixels, CopyFormat and CopyFormatRect.
 * ParseOptionsFile reads the bytes into Options, OptionsFileBytes writes a whole file from them,
 * and EditOptionsFile changes an existing file from one set of options to another while leaving
 * the user's other lines alone. The tests go from reading single lines to a round trip and then to
 * edits in three encodings.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "settings/options_file.h"
#include "unit/utf16_bytes.h"

namespace zk {
namespace {

// Key names ignore letter case, and blanks around key and value are dropped. With the key given
// twice the later line wins, so 2 followed by 0 reads as Hidden.
TEST(LogicalPixelsOption, ReadsZeroOneOrTwoAndAnythingElseAsZero) {
  struct Case {
    const char* bytes;
    LogicalPixels read;
  };
  const Case cases[] = {
      {"", LogicalPixels::Hidden},
      {"LogicalPixels=1\r\n", LogicalPixels::Listed},
      {" logicalpixels = 2 \r\n", LogicalPixels::Preselected},
      {"LogicalPixels=+2", LogicalPixels::Preselected},
      {"LogicalPixels=2\r\nLogicalPixels=0\r\n", LogicalPixels::Hidden},
      {"LogicalPixels=3", LogicalPixels::Hidden},
      {"LogicalPixels=-1", LogicalPixels::Hidden},
      {"LogicalPixels=true", LogicalPixels::Hidden},
      {"LogicalPixels=", LogicalPixels::Hidden},
      {"; LogicalPixels=2", LogicalPixels::Hidden},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(ParseOptionsFile(c.bytes).logicalPixels, c.read);
  }
}

// A semicolon starts a comment only at the beginning of a line; inside a value it is text, like
// '#', '=' and brackets. Blanks are trimmed at both ends but kept within. A later empty line
// clears an earlier template.
TEST(CopyFormatOption, HoldsAnyTextToTheEndOfItsLine) {
  struct Case {
    const char* bytes;
    const char* format;
  };
  const Case cases[] = {
      {"", ""},
      {"CopyFormat={value}px\r\n", "{value}px"},
      {"CopyFormat=width: {w}px; height: {h}px;\r\n", "width: {w}px; height: {h}px;"},
      {"copyformat =  {value} ; {unit}\t\r\n", "{value} ; {unit}"},
      {"CopyFormat=a=b # c [d]", "a=b # c [d]"},
      {"CopyFormat=幅{w}、高さ{h}\n", "幅{w}、高さ{h}"},
      {"CopyFormat={value}\r\n;CopyFormat={unit}\r\n", "{value}"},
      {"CopyFormat={value}\r\nCopyFormat=\r\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(ParseOptionsFile(c.bytes).copyFormat, c.format);
    // The rectangle's key reads the same way, and neither takes the other's line.
    std::string rect = c.bytes;
    // Turns each CopyFormat into CopyFormatRect, in commented lines as well. The key has 10
    // letters, so "Rect" goes in at 10 and the search resumes at 14, behind it; resuming at the
    // same place would find the same key for ever.
    for (const char* spelling : {"CopyFormat", "copyformat"})
      for (std::size_t at = rect.find(spelling); at != std::string::npos; at = rect.find(spelling, at + 14))
        rect.insert(at + 10, "Rect");
    const Options o = ParseOptionsFile(rect);
    EXPECT_EQ(o.copyFormatRect, c.format) << rect;
    EXPECT_EQ(o.copyFormat, "");
  }
}

TEST(CopyOptions, AreWrittenAndReadBack) {
  Options o;
  o.logicalPixels = LogicalPixels::Preselected;
  o.copyFormat = "width: {value}px; /* 幅 */";
  o.copyFormatRect = "width: {w}px; height: {h}px;";
  const std::string bytes = OptionsFileBytes(o);
  // The search text begins with a line break, so LogicalPixels has to start a line of its own, and
  // the three keys have to follow one another in this order.
  EXPECT_NE(bytes.find("\r\nLogicalPixels=2\r\nCopyFormat=width: {value}px; /* 幅 */\r\n"
                       "CopyFormatRect=width: {w}px; height: {h}px;\r\n"),
            std::string::npos)
      << bytes;
  EXPECT_EQ(ParseOptionsFile(bytes), o);
}

// A template with ';' and Japanese in it, in each encoding a user's editor saves.
TEST(CopyOptions, KeepTheUsersFileByteForByteAndChangeOnlyTheirOwnLine) {
  const std::u16string text = u"; 書式\r\nCopyFormat=幅 {value}; 単位 {unit}\r\nLogicalPixels = 1 \r\n";
  struct Case {
    const char* what;
    std::string bytes;
    std::string afterFormatChanged;
  };
  const Case cases[] = {
      {"UTF-8",
       "; \xE6\x9B\xB8\xE5\xBC\x8F\r\nCopyFormat=\xE5\xB9\x85 {value}; \xE5\x8D\x98\xE4\xBD\x8D {unit}\r\n"
       "LogicalPixels = 1 \r\n",
       "; \xE6\x9B\xB8\xE5\xBC\x8F\r\nCopyFormat={value}px\r\nLogicalPixels = 1 \r\n"},
      {"code page 932",
       "; \x8F\x91\x8E\xAE\r\nCopyFormat=\x95\x9D {value}; \x92\x50\x88\xCA {unit}\r\nLogicalPixels = 1 \r\n",
       "; \x8F\x91\x8E\xAE\r\nCopyFormat={value}px\r\nLogicalPixels = 1 \r\n"},
      {"UTF-16", Utf16FileBytes(text),
       Utf16FileBytes(u"; 書式\r\nCopyFormat={value}px\r\nLogicalPixels = 1 \r\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Options read = ParseOptionsFile(c.bytes);
    EXPECT_EQ(read.copyFormat, "幅 {value}; 単位 {unit}");
    EXPECT_EQ(read.logicalPixels, LogicalPixels::Listed);
    // With no option changed the bytes must come back as they were, odd spacing and encoding
    // included.
    EXPECT_EQ(EditOptionsFile(c.bytes, read, read), c.bytes);

    Options other = read;
    other.snapRadius = 20;
    // Position 0 means the old file is an unchanged prefix, with the new setting added behind it.
    // No result at all becomes "", in which the old bytes are not found, so the check fails then
    // too.
    EXPECT_EQ(EditOptionsFile(c.bytes, read, other).value_or("").find(c.bytes), 0u)
        << "another setting changed: the template's line stays";

    Options changed = read;
    changed.copyFormat = "{value}px";
    // Only the template's line is rewritten, in the file's own encoding; " = 1 " keeps its blanks.
    EXPECT_EQ(EditOptionsFile(c.bytes, read, changed), c.afterFormatChanged);
  }
}

}  // namespace
}  // namespace zk
