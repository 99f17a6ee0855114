#include <gtest/gtest.h>

#include <string>

#include "settings/options_file.h"

namespace zk {
namespace {

std::string Aids(const Options& o) {
  return "live " + std::to_string(o.liveReadout) + " drag " + std::to_string(o.dragToMeasure) + " gap " +
         std::to_string(o.gapTrace);
}

TEST(LiveAidsOptions, AreOffUntilTheFileTurnsThemOnAndReadAsTheOtherFlags) {
  struct Case {
    const char* bytes;
    const char* aids;
  };
  const Case cases[] = {
      {"", "live 0 drag 0 gap 0"},
      {"LiveReadout=1\r\nDragToMeasure=1\r\nGapTrace=1\r\n", "live 1 drag 1 gap 1"},
      {"liveReadout = true\nGAPTRACE=1", "live 1 drag 0 gap 1"},
      {"DragToMeasure=1\r\nDragToMeasure=0\r\n", "live 0 drag 0 gap 0"},
      // Out of range: the default, whatever came before.
      {"LiveReadout=1\r\nLiveReadout=2\r\nGapTrace=on\r\nDragToMeasure=-1\r\n", "live 0 drag 0 gap 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(Aids(ParseOptionsFile(c.bytes)), c.aids);
  }
}

TEST(LiveAidsOptions, AreWrittenAfterTheOtherKeysAndReadBack) {
  Options o;
  o.liveReadout = true;
  o.gapTrace = true;
  const std::string bytes = OptionsFileBytes(o);
  EXPECT_NE(bytes.find(
                "HotKey=Ctrl+Alt+M\r\nLiveReadout=1\r\nDragToMeasure=0\r\nGapTrace=1\r\nScreens=primary\r\n"),
            std::string::npos)
      << bytes;
  EXPECT_EQ(ParseOptionsFile(bytes), o);
}

}  // namespace
}  // namespace zk
