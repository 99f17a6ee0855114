/*
 * Checks how the Screens setting goes from the options file's text to the parsed struct and back,
 * both when the file is written whole and when an existing one is edited.
 */
#include <gtest/gtest.h>

#include <string>

#include "settings/options_file.h"

namespace zk {
namespace {

TEST(ScreensOption, ReadsTheThreeChoicesAndAnyOtherValueAsThePrimary) {
  // The last line for a key decides even if its value is unknown: all followed by both reads as
  // Primary, not All.
  struct Case {
    const char* bytes;
    ScreenChoice screens;
  } cases[] = {
      {"", ScreenChoice::Primary},
      {"Screens=primary\r\n", ScreenChoice::Primary},
      {"Screens=pointer\r\n", ScreenChoice::Pointer},
      {"screens = ALL\n", ScreenChoice::All},
      {"Screens=all\r\nScreens=both\r\n", ScreenChoice::Primary},
      {"Screens=1\r\n", ScreenChoice::Primary},
      {"Screens=\r\n", ScreenChoice::Primary},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(ParseOptionsFile(c.bytes).screens, c.screens);
  }
  Options all;
  all.screens = ScreenChoice::All;
  EXPECT_NE(OptionsFileBytes(all).find("\r\nScreens=all\r\n"), std::string::npos);
  EXPECT_EQ(ParseOptionsFile(OptionsFileBytes(all)), all);
}

TEST(ScreensOption, AValueNotUnderstoodStaysInTheFileUntilTheUserChoosesAnother) {
  const std::string bytes = "; mine\r\nScreens=left-hand\r\nLoupeZoom=4\r\n";
  const Options read = ParseOptionsFile(bytes);
  Options after = read;
  after.loupeZoom = 16;
  // Only a field that differs between read and after is rewritten, so the zoom changes while
  // left-hand and the user's own line stay byte for byte.
  EXPECT_EQ(EditOptionsFile(bytes, read, after), "; mine\r\nScreens=left-hand\r\nLoupeZoom=16\r\n");
  after.screens = ScreenChoice::Pointer;
  EXPECT_EQ(EditOptionsFile(bytes, read, after), "; mine\r\nScreens=pointer\r\nLoupeZoom=16\r\n");
}

}  // namespace
}  // namespace zk
