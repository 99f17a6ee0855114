#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "app_shell_fixture.h"
#include "overlay/overlay.h"
#include "unit/utf16_bytes.h"

namespace zk {
namespace {

constexpr const char* kStored = "1,80,0,0,0,1,0,1.00,0,0,0,0,0,1\r\n";

// Options.ini beside AppData.dat: read as the program starts, written as it
// quits, and only when there is something to keep.
class OptionsAtStartAndQuit : public AppShell {
 protected:
  std::string optionsFile() const { return backend.folder + "\\Options.ini"; }
  void storeOptions(const std::string& bytes) {
    std::ofstream(Utf8Path(optionsFile()), std::ios::binary) << bytes;
  }
  std::optional<std::string> storedOptions() const {
    std::ifstream in(Utf8Path(optionsFile()), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void start() {
    storeSettings("1,80,0,0,0,1,0,1.00,0,0,0,0,0,1");
    StartProgram(app);
  }
  void quit() {
    backend.answers.push_back(kAnswerYes);
    app.frmMain.Command1.click();
    ASSERT_EQ(app.appState.closing, 1);
  }
};

TEST_F(OptionsAtStartAndQuit, AUserWhoNeverTurnsAnythingOnGetsNoFileAndTheSameAppData) {
  start();
  OpenOverlay(app);
  app.frmScale.onKeyDown(0x53, 0);  // snapping on and off again
  app.frmScale.onKeyDown(0x53, 0);
  quit();
  EXPECT_EQ(storedOptions(), std::nullopt);
  EXPECT_EQ(storedSettings(), kStored);
}

TEST_F(OptionsAtStartAndQuit, ASettingTurnedOnIsWrittenAtQuitBesideTheSettings) {
  start();
  backend.screenPicture = Picture::Filled(1920, 1080, 0xFFFFFF);
  OpenOverlay(app);
  app.frmScale.onKeyDown(0x5A, 0);    // the loupe
  app.frmScale.onMouseWheel(120, 0);  // at 16 times
  app.frmScale.onKeyDown(0x53, 0);    // snapping
  quit();
  EXPECT_EQ(storedOptions(),
            "LoupeShown=1\r\nLoupeZoom=16\r\nSnapToEdges=1\r\nSnapTolerance=32\r\nSnapRadius=8\r\n"
            "HotKey=Ctrl+Alt+M\r\nLiveReadout=0\r\nDragToMeasure=0\r\nGapTrace=0\r\nScreens=primary\r\n"
            "LogicalPixels=0\r\nCopyFormat=\r\nCopyFormatRect=\r\n");
  EXPECT_EQ(storedSettings(), kStored) << "AppData.dat keeps its own fields only";
}

TEST_F(OptionsAtStartAndQuit, AreReadAtStartAndOnlyTheLinesOfTheSettingsChangedAreWrittenBack) {
  storeOptions("; mine\nsnapradius = 12\nSnapTolerance=300\nLoupeShown=1\n");
  start();
  EXPECT_TRUE(app.options.loupeShown);
  EXPECT_EQ(app.options.snapRadius, 12);
  EXPECT_EQ(app.options.snapTolerance, 32) << "out of range: the default";
  EXPECT_FALSE(app.options.snapToEdges);
  backend.screenPicture = Picture::Filled(1920, 1080, 0xFFFFFF);
  OpenOverlay(app);
  EXPECT_TRUE(app.frmLoupe.visible()) << "the loupe comes back with the overlay";
  app.frmScale.onKeyDown(0x5A, 0);  // off again
  app.options.snapRadius = 8;
  quit();
  EXPECT_EQ(storedOptions(), "; mine\nsnapradius = 8\nSnapTolerance=300\nLoupeShown=0\n")
      << "the comment, the key as written and the value out of range stay";
}

TEST_F(OptionsAtStartAndQuit, AFileNoSettingWasChangedInIsLeftAsTheUserWroteIt) {
  const std::string mine =
      "\xEF\xBB\xBF; mine\r\nSnapRadius=100\r\nFuture=1\r\nHotKey=Strg+Alt+M\r\nLoupeZoom=8";
  storeOptions(mine);
  start();
  OpenOverlay(app);
  app.frmScale.onKeyDown(0x53, 0);  // snapping on and off again
  app.frmScale.onKeyDown(0x53, 0);
  quit();
  EXPECT_EQ(storedOptions(), mine);
}

TEST_F(OptionsAtStartAndQuit, WhatTheUserWroteInTheFileWhileTheProgramRanStays) {
  storeOptions("SnapRadius=12\r\n");
  start();
  storeOptions("; edited\r\nSnapRadius=20\r\n");
  OpenOverlay(app);
  app.frmScale.onKeyDown(0x53, 0);  // snapping on
  quit();
  EXPECT_EQ(storedOptions(), "; edited\r\nSnapRadius=20\r\nSnapToEdges=1\r\n");
}

TEST_F(OptionsAtStartAndQuit, AFileThatCouldNotBeReadAtStartIsLeftAsItIs) {
  storeOptions("SnapRadius=20\r\n");
  backend.unreadableFiles.insert(optionsFile());
  start();
  EXPECT_EQ(app.options, Options{});
  app.options.snapToEdges = true;
  backend.unreadableFiles.clear();  // the other program let go of it meanwhile
  quit();
  EXPECT_EQ(storedOptions(), "SnapRadius=20\r\n");
}

TEST_F(OptionsAtStartAndQuit, AFileNotepadSavedAsUnicodeIsReadAndEditedInItsOwnBytes) {
  storeOptions(Utf16FileBytes(u"; 設定\rSnapRadius=12\r", true));
  start();
  EXPECT_EQ(app.options.snapRadius, 12);
  app.options.snapToEdges = true;
  quit();
  EXPECT_EQ(storedOptions(), Utf16FileBytes(u"; 設定\rSnapRadius=12\rSnapToEdges=1\r", true));
}

TEST_F(OptionsAtStartAndQuit, AFileInNoEncodingItReadsIsNeverWrittenAndTheUserIsToldOnce) {
  const std::string mine = "; \x82\x20\r\nSnapRadius=12\r\n";
  storeOptions(mine);
  start();
  EXPECT_EQ(app.options.snapRadius, 12) << "read as well as it goes";
  const auto toldOfTheFile = [this] {
    int n = 0;
    for (const HeadlessBackend::Balloon& b : backend.balloons)
      if (b.text.find("Options.ini") != std::string::npos) ++n;
    return n;
  };
  EXPECT_EQ(toldOfTheFile(), 1);
  app.options.snapToEdges = true;
  quit();
  EXPECT_EQ(storedOptions(), mine);
  EXPECT_EQ(toldOfTheFile(), 1);
}

TEST_F(OptionsAtStartAndQuit, AnAnswerOtherThanYesWritesNoOptionsEither) {
  start();
  app.options.snapToEdges = true;
  backend.answers.push_back(kAnswerNo);
  app.frmMain.Command1.click();
  EXPECT_EQ(storedOptions(), std::nullopt);
}

TEST_F(OptionsAtStartAndQuit, TheLiveAidsUsedAndLeftOnGoToTheOptionsAndAppDataKeepsItsBytes) {
  start();
  backend.screenPicture = Picture::Filled(1920, 1080, 0xFFFFFF);
  OpenOverlay(app);
  app.frmScale.onKeyDown(0x4C, 0);  // the live readout
  app.frmScale.onKeyDown(0x47, 0);  // the gap trace
  app.frmMnu.mnuDragToMeasure.click();
  backend.mouseDown(app.frmScale, ui::kLeftButton, PixelPoint{100, 100});
  backend.mouseUp(app.frmScale, PixelPoint{300, 100});
  backend.mouseDown(app.frmScale, ui::kLeftButton, PixelPoint{500, 500}, 1);
  backend.mouseUp(app.frmScale, PixelPoint{500, 500}, 1);
  ASSERT_EQ(app.history.entries().size(), 2u) << "a drag and a gap fixed";
  quit();
  EXPECT_EQ(storedOptions(),
            "LoupeShown=0\r\nLoupeZoom=8\r\nSnapToEdges=0\r\nSnapTolerance=32\r\nSnapRadius=8\r\n"
            "HotKey=Ctrl+Alt+M\r\nLiveReadout=1\r\nDragToMeasure=1\r\nGapTrace=1\r\nScreens=primary\r\n"
            "LogicalPixels=0\r\nCopyFormat=\r\nCopyFormatRect=\r\n");
  EXPECT_EQ(storedSettings(), kStored);
}

}  // namespace
}  // namespace zk
