#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "app/overlay_hot_key.h"
#include "app_shell_fixture.h"
#include "measure/history.h"
#include "notice/notice_settings.h"
#include "program/markers.h"

namespace zk {
namespace {

// The stored values, in the file's order: unit, opacity, point, ruler and
// overlay colour, point width, ruler, calibration text, two stored points,
// no clipboard copy, guide done.
struct RestoreCase {
  const char* what;
  const char* stored;  // the line of AppData.dat; nullptr: no file
  std::uint8_t unitIndex;
  std::uint8_t scaleAlpha;
  std::uint8_t pointColour;
  std::uint8_t rulerColour;
  std::uint8_t scaleColour;
  std::uint8_t pointWidth;
  std::uint8_t rulerShown;
  std::uint8_t noClipboardCopy;
  const char* hoseiText;
  bool guideShown;
};

void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.what; }

class StartupRestore : public AppShell, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(StartupRestore, CorrectsTheStoredSettingsAndShowsThemInTheMainWindow) {
  const RestoreCase& c = GetParam();
  if (c.stored) storeSettings(c.stored);
  StartProgram(app);

  const Settings& s = app.settings;
  EXPECT_EQ(s.unitIndex, c.unitIndex);
  EXPECT_EQ(s.scaleAlpha, c.scaleAlpha);
  EXPECT_EQ(s.pointColour, c.pointColour);
  EXPECT_EQ(s.rulerColour, c.rulerColour);
  EXPECT_EQ(s.scaleColour, c.scaleColour);
  EXPECT_EQ(s.pointWidth, c.pointWidth);
  EXPECT_EQ(s.rulerShown, c.rulerShown);
  EXPECT_EQ(s.noClipboardCopy, c.noClipboardCopy);

  FrmMain& f = app.frmMain;
  EXPECT_TRUE(f.Option1[c.unitIndex].value());
  EXPECT_TRUE(f.Option2[c.pointColour].value());
  EXPECT_TRUE(f.Option3[c.rulerColour].value());
  EXPECT_TRUE(f.Option4[c.scaleColour].value());
  EXPECT_TRUE(f.Option5[c.pointWidth - 1].value());
  EXPECT_EQ(f.Slider1.min(), 65);
  EXPECT_EQ(f.Slider1.max(), 250);
  EXPECT_EQ(f.Slider1.value(), c.scaleAlpha);
  EXPECT_EQ(app.frmMnu.mnuRuler.checked(), c.rulerShown == 1);
  EXPECT_EQ(f.Check1.value(), c.noClipboardCopy);
  EXPECT_EQ(f.txtHosei.text(), c.hoseiText);
  EXPECT_FALSE(f.txtHosei.enabled());
  EXPECT_FALSE(f.cmdHosei.enabled());
  EXPECT_EQ(timesShown(kCalibrationGuide), c.guideShown ? 1 : 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, StartupRestore, ::testing::Values(
    RestoreCase{"first run", nullptr,                                   0, 80, 0, 0, 0, 1, 0, 0, "", true},
    RestoreCase{"opacity 64", "1,64,0,0,0,1,0,1.00,0,0,0,0,0,1",        1, 80, 0, 0, 0, 1, 0, 0, "1.00", false},
    RestoreCase{"opacity 251", "1,251,0,0,0,1,0,1.00,0,0,0,0,0,1",      1, 80, 0, 0, 0, 1, 0, 0, "1.00", false},
    RestoreCase{"opacity 65", "1,65,0,0,0,1,0,1.00,0,0,0,0,0,1",        1, 65, 0, 0, 0, 1, 0, 0, "1.00", false},
    RestoreCase{"opacity 250", "1,250,0,0,0,1,0,1.00,0,0,0,0,0,1",      1, 250, 0, 0, 0, 1, 0, 0, "1.00", false},
    RestoreCase{"unit 5 becomes mm", "5,80,0,0,0,1,0,1.00,0,0,0,0,0,1", 1, 80, 0, 0, 0, 1, 0, 0, "1.00", false},
    RestoreCase{"unit 4 kept", "4,80,0,0,0,1,0,1.00,0,0,0,0,0,1",       4, 80, 0, 0, 0, 1, 0, 0, "1.00", false},
    RestoreCase{"point width 0", "1,80,0,0,0,0,0,1.00,0,0,0,0,0,1",     1, 80, 0, 0, 0, 1, 0, 0, "1.00", false},
    RestoreCase{"point width 7", "1,80,0,0,0,7,0,1.00,0,0,0,0,0,1",     1, 80, 0, 0, 0, 1, 0, 0, "1.00", false},
    RestoreCase{"point width 6", "1,80,0,0,0,6,0,1.00,0,0,0,0,0,1",     1, 80, 0, 0, 0, 6, 0, 0, "1.00", false},
    RestoreCase{"colours 6", "1,80,6,6,6,1,0,1.00,0,0,0,0,0,1",         1, 80, 0, 0, 0, 1, 0, 0, "1.00", false},
    RestoreCase{"colours 3, 5, 2", "1,80,3,5,2,1,0,1.00,0,0,0,0,0,1",   1, 80, 3, 5, 2, 1, 0, 0, "1.00", false},
    RestoreCase{"ruler 2 is off", "1,80,0,0,0,1,2,1.00,0,0,0,0,0,1",    1, 80, 0, 0, 0, 1, 0, 0, "1.00", false},
    RestoreCase{"ruler 1 is on", "1,80,0,0,0,1,1,1.00,0,0,0,0,0,1",     1, 80, 0, 0, 0, 1, 1, 0, "1.00", false},
    RestoreCase{"no clipboard copy", "1,80,0,0,0,1,0,1.00,0,0,0,0,1,1", 1, 80, 0, 0, 0, 1, 0, 1, "1.00", false},
    RestoreCase{"calibration 1", "1,80,0,0,0,1,0,1,0,0,0,0,0,1",        1, 80, 0, 0, 0, 1, 0, 0, "1.00", false},
    RestoreCase{"calibration 0", "1,80,0,0,0,1,0,0,0,0,0,0,0,1",        1, 80, 0, 0, 0, 1, 0, 0, "1.00", false},
    RestoreCase{"calibration 0.985", "1,80,0,0,0,1,0,0.985,0,0,0,0,0,1", 1, 80, 0, 0, 0, 1, 0, 0, "0.985", false},
    RestoreCase{"guide not done", "1,80,0,0,0,1,0,1.00,0,0,0,0,0,0",    1, 80, 0, 0, 0, 1, 0, 0, "1.00", true}));
// clang-format on

TEST_F(AppShell, StartUpMakesTheMainWindowTopmostCentresItAndHostsTheMenusOffScreen) {
  StartProgram(app);
  EXPECT_EQ(backend.record(app.frmMain).topmostCalls, 1);
  EXPECT_TRUE(app.frmMain.topmost());
  // A 1920 x 1080 screen at 15 twips per pixel is 28800 x 16200 twips.
  EXPECT_EQ(app.frmMain.left(), 14400 - 6480 / 2);
  EXPECT_EQ(app.frmMain.top(), 8100 - 3480 / 2);
  EXPECT_TRUE(app.frmMnu.loaded());
  EXPECT_FALSE(app.frmMnu.visible());
  EXPECT_EQ(app.frmMnu.left(), -2500);
}

TEST_F(AppShell, ASecondCopyBeepsWarnsAndEndsWithoutAskingOrWritingTheSettings) {
  // An attempt to write the settings would show its failure message.
  backend.failFileWrites = true;
  backend.otherCopyRunning = true;
  StartProgram(app);

  EXPECT_EQ(backend.beeps, 1);
  ASSERT_EQ(backend.messages.size(), 1u) << "no quit question";
  EXPECT_EQ(backend.messages[0].text, "すでに「Zelkora」が起動されています。");
  EXPECT_EQ(backend.messages[0].icon, MessageIcon::Warning);
  EXPECT_FALSE(app.frmMain.loaded());
  EXPECT_EQ(desktop.loadedCount(), 0);
}

TEST_F(AppShell, TheProgramFolderTakesABackslashUnlessItEndsInOne) {
  for (const auto& [folder, appDir] :
       {std::pair{"C:\\Tools\\Zelkora", "C:\\Tools\\Zelkora\\"}, std::pair{"C:\\", "C:\\"}}) {
    backend.folder = folder;
    InitAppDir(app);
    EXPECT_EQ(app.appState.appDir, appDir);
  }
}

struct PathCase {
  std::size_t appDirCharacters;  // the trailing "\" included
  bool refused;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.appDirCharacters << " characters"; }

class ProgramFolderLength : public AppShell, public ::testing::WithParamInterface<PathCase> {};

// Counted in characters: the path holds a folder of 60 Japanese
// characters, three bytes each in UTF-8, so it is well over 200 bytes.
TEST_P(ProgramFolderLength, EndsTheProgramOnlyBeyond200CharactersAndKeepsTheStoredSettings) {
  std::filesystem::path japanese = temp.path;
  std::string name;
  for (int i = 0; i < 60; ++i) name += "測";
  japanese /= Utf8Path(name);
  std::filesystem::create_directory(japanese);
  std::string folder = Utf8String(japanese) + "/";
  const std::size_t characters = Utf8String(temp.path).size() + 1 + 60 + 1;  // the rest is ASCII
  folder.append(GetParam().appDirCharacters - 1 - characters, 'x');
  std::filesystem::create_directory(Utf8Path(folder));
  backend.folder = folder;
  const std::string stored = "3,90,1,1,1,2,1,0.985,0,0,0,0,1,1";
  storeSettings(stored);
  StartProgram(app);

  const char* kTooLong = "パスが長すぎます、もう少し浅いディレクトリにZelkoraを置いてください。";
  if (GetParam().refused) {
    ASSERT_EQ(backend.messages.size(), 1u) << "no quit question";
    EXPECT_EQ(backend.messages[0].text, kTooLong);
    EXPECT_EQ(backend.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(desktop.loadedCount(), 0);
  } else {
    EXPECT_EQ(timesShown(kTooLong), 0);
    EXPECT_TRUE(app.frmMain.loaded());
  }
  EXPECT_EQ(storedSettings(), stored + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Table, ProgramFolderLength,
                         ::testing::Values(PathCase{200, false}, PathCase{201, true}));

// The tray menu works while the notice page is fetched, but AppData.dat is
// read only after it: nothing measures until then, and what the user does
// meanwhile is not read over by the start-up and is written at the quit.
struct DuringTheFetchCase {
  const char* what;
  std::function<void(App&, HeadlessBackend&)> during;
  // Once the start-up has ended; nullptr: nothing.
  std::function<void(App&, HeadlessBackend&)> after;
  const char* file;
  // Its bytes, or for History.csv each entry's kind and value.
  std::string expected;
};

void PrintTo(const DuringTheFetchCase& c, std::ostream* os) { *os << c.what; }

// Millimetres at a factor of 1.05, the user's choices in AppData.dat.
constexpr const char* kStoredSettings = "1,80,0,0,0,1,0,1.05,0,0,0,0,0,1";
const std::string kStoredHistory =
    "\xEF\xBB\xBF時刻,種類,値,点\r\n2024-12-24 10:00:00,角度,45 [度],\"(0, 0) (10, 10)\"\r\n";
constexpr HotKey kAltF1{kHotKeyAlt, 0x70};

// "スケールを起動" from the icon's menu, as a click chooses it.
void StartFromTheTray(App& app, HeadlessBackend& backend) {
  backend.screenPicture = Picture::Filled(1920, 1080, 0xFFFFFF);
  backend.popupChoices.push_back("mnuScaleStartUp");
  app.frmMain.onTrayMessage(516, ui::kRightButton);
  app.frmMain.onTrayMessage(517, 0);
}

// The options window's OK holds Alt+F1 as the hot key.
void HoldAltF1(App& app) {
  ASSERT_EQ(ChangeOverlayHotKey(app, kAltF1), HotKeyRegistration::Registered);
  app.options.hotKey = kAltF1;
}

void StartByTheHotKey(App&, HeadlessBackend& backend) {
  backend.screenPicture = Picture::Filled(1920, 1080, 0xFFFFFF);
  ASSERT_TRUE(backend.pressHotKey(kAltF1));
}

// A distance along X of 15000 twips, if the overlay is open.
void MeasureXIfOpen(App& app) {
  if (!app.frmScale.loaded()) return;
  PlaceMarker(app.frmScale, 0, 1500, 3000);
  PlaceMarker(app.frmScale, 1, 16500, 3000);
  app.frmMnu.mnuDistanceX.click();
  app.frmMnu.mnuClose.click();
}

void PressIfOpen(App& app, std::initializer_list<int> keys) {
  if (!app.frmScale.loaded()) return;
  for (int key : keys) app.frmScale.onKeyDown(key, 0);
  app.frmMnu.mnuClose.click();
}

// The options window from the icon's menu, a box ticked and OK.
void TickInTheOptionsWindow(App& app, HeadlessBackend& backend, ui::CheckBox FrmOptions::*box) {
  backend.popupChoices.push_back("mnuOptions");
  app.frmMain.onTrayMessage(516, ui::kRightButton);
  app.frmMain.onTrayMessage(517, 0);
  ASSERT_TRUE(app.frmOptions.visible());
  (app.frmOptions.*box).setValue(1);
  app.frmOptions.cmdOK.click();
  ASSERT_FALSE(app.frmOptions.visible());
}

class DuringTheFetch : public AppShell, public ::testing::WithParamInterface<DuringTheFetchCase> {
 protected:
  DuringTheFetch() {
    storeSettings(kStoredSettings);
    std::ofstream(Utf8Path(backend.folder + "\\History.csv"), std::ios::binary) << kStoredHistory;
    backend.environment[kNoticeServerVariable] = "http://127.0.0.1:8123";
  }
  std::string stored(const std::string& name) const {
    std::ifstream in(Utf8Path(backend.folder + "\\" + name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string storedResults() const {
    std::string results;
    for (const HistoryEntry& e : ReadHistoryCsv(stored("History.csv")).entries)
      results += (results.empty() ? "" : " | ") + e.kind + " " + e.value;
    return results;
  }
};

TEST_P(DuringTheFetch, WhatTheUserDoesIsKeptAndNothingMeasuresWithTheUnreadSettings) {
  const DuringTheFetchCase& c = GetParam();
  bool acted = false;
  backend.onHttpWait = [&] {
    if (acted) return;
    acted = true;
    c.during(app, backend);
  };
  StartProgram(app);
  ASSERT_TRUE(acted);
  ASSERT_EQ(app.appState.closing, 0);
  if (c.after) c.after(app, backend);
  backend.answers = {kAnswerYes};
  app.frmMain.Command1.click();
  ASSERT_EQ(app.appState.closing, 1);
  EXPECT_EQ(std::string(c.file) == "History.csv" ? storedResults() : stored(c.file), c.expected);
}

// 15000 twips read 251.9526 mm by the program's own rule, at 1.05 264.5502.
const std::string kStoredAndMeasured = "角度 45 [度] | X座標 264.5502 [mm]";
std::string OptionsWith(const std::string& loupe, const std::string& snap) {
  return "LoupeShown=" + loupe + "\r\nLoupeZoom=8\r\nSnapToEdges=" + snap +
         "\r\nSnapTolerance=32\r\nSnapRadius=8\r\nHotKey=Ctrl+Alt+M\r\nLiveReadout=0\r\nDragToMeasure=0\r\n"
         "GapTrace=0\r\nScreens=primary\r\n"
         "LogicalPixels=0\r\nCopyFormat=\r\nCopyFormatRect=\r\n";
}

INSTANTIATE_TEST_SUITE_P(
    Table, DuringTheFetch,
    ::testing::Values(
        DuringTheFetchCase{"a result, tried from the tray and taken once the start-up has ended",
                           [](App& app, HeadlessBackend& backend) {
                             StartFromTheTray(app, backend);
                             MeasureXIfOpen(app);
                           },
                           [](App& app, HeadlessBackend& backend) {
                             StartFromTheTray(app, backend);
                             ASSERT_TRUE(app.frmScale.loaded());
                             MeasureXIfOpen(app);
                           },
                           "History.csv", kStoredAndMeasured},
        DuringTheFetchCase{"a result, tried by a hot key the options window set and taken after",
                           [](App& app, HeadlessBackend& backend) {
                             HoldAltF1(app);
                             StartByTheHotKey(app, backend);
                             MeasureXIfOpen(app);
                           },
                           [](App& app, HeadlessBackend& backend) {
                             StartByTheHotKey(app, backend);
                             ASSERT_TRUE(app.frmScale.loaded());
                             MeasureXIfOpen(app);
                           },
                           "History.csv", kStoredAndMeasured},
        DuringTheFetchCase{"a clearing",
                           [](App& app, HeadlessBackend& backend) {
                             app.frmMnu.mnuHistory2.click();
                             ASSERT_EQ(app.frmHistory.lvwHistory.rowCount(), 1) << "the stored row is listed";
                             backend.answers = {kAnswerYes};
                             app.frmHistory.cmdClear.click();
                           },
                           nullptr, "History.csv", ""},
        DuringTheFetchCase{"the loupe and snapping turned on in the options window",
                           [](App& app, HeadlessBackend& backend) {
                             TickInTheOptionsWindow(app, backend, &FrmOptions::chkLoupe);
                             TickInTheOptionsWindow(app, backend, &FrmOptions::chkSnap);
                           },
                           nullptr, "Options.ini", OptionsWith("1", "1")},
        DuringTheFetchCase{"the loupe and snapping, Z and S tried on the overlay and pressed after",
                           [](App& app, HeadlessBackend& backend) {
                             StartFromTheTray(app, backend);
                             PressIfOpen(app, {0x5A});
                           },
                           [](App& app, HeadlessBackend& backend) {
                             StartFromTheTray(app, backend);
                             ASSERT_TRUE(app.frmScale.loaded());
                             PressIfOpen(app, {0x53});
                           },
                           "Options.ini", OptionsWith("0", "1")}));

// Every way into the overlay: it stays shut, with no message, while the
// settings are unread; the same way opens it once they are, at the stored
// opacity.
struct WayIn {
  const char* what;
  std::function<void(App&, HeadlessBackend&)> take;
};

void PrintTo(const WayIn& c, std::ostream* os) { *os << c.what; }

class OverlayBeforeTheSettings : public AppShell, public ::testing::WithParamInterface<WayIn> {};

TEST_P(OverlayBeforeTheSettings, StaysShutAndGreyedUntilTheyAreReadThenOpensAtOnce) {
  storeSettings("1,200,0,0,0,1,0,1.05,0,0,0,0,0,1");
  backend.environment[kNoticeServerVariable] = "http://127.0.0.1:8123";
  bool tried = false;
  backend.onHttpWait = [&] {
    if (tried) return;
    tried = true;
    HoldAltF1(app);
    EXPECT_FALSE(app.frmMnu.mnuScaleStartUp.enabled());
    EXPECT_FALSE(app.frmMain.Command2.enabled());
    EXPECT_FALSE(app.frmMain.Option1[1].enabled()) << "a unit chosen now would be read over";
    EXPECT_FALSE(app.frmMain.Slider1.enabled());
    EXPECT_FALSE(app.frmMain.cmdReset.enabled());
    GetParam().take(app, backend);
    EXPECT_FALSE(app.frmScale.loaded());
    EXPECT_TRUE(backend.messages.empty()) << "not even the calibration check";
  };
  StartProgram(app);
  ASSERT_TRUE(tried);
  EXPECT_TRUE(app.frmMnu.mnuScaleStartUp.enabled());
  EXPECT_TRUE(app.frmMain.Command2.enabled());
  EXPECT_TRUE(app.frmMain.Option1[1].enabled());
  EXPECT_TRUE(app.frmMain.cmdReset.enabled());
  EXPECT_FALSE(app.frmMain.cmdHosei.enabled()) << "locked until リセット";
  GetParam().take(app, backend);
  ASSERT_TRUE(app.frmScale.visible());
  EXPECT_EQ(app.frmScale.layeredAlpha(), 200);
}

INSTANTIATE_TEST_SUITE_P(Table, OverlayBeforeTheSettings,
                         ::testing::Values(WayIn{"the tray menu", StartFromTheTray},
                                           WayIn{"the main window's button",
                                                 [](App& app, HeadlessBackend& backend) {
                                                   backend.screenPicture =
                                                       Picture::Filled(1920, 1080, 0xFFFFFF);
                                                   app.frmMain.onTrayMessage(513, ui::kLeftButton);
                                                   app.frmMain.Command2.click();
                                                 }},
                                           WayIn{"the hot key the options window set", StartByTheHotKey}));

// The files read before the fetch are written by a quit during it; AppData.dat,
// not read yet, is not.
TEST_F(DuringTheFetch, AQuitInItWritesWhatWasClearedButNotTheUnreadSettings) {
  backend.onHttpWait = [&] {
    app.frmMnu.mnuHistory2.click();
    backend.answers = {kAnswerYes};
    app.frmHistory.cmdClear.click();
    backend.answers = {kAnswerYes};
    app.frmMain.Command1.click();
  };
  StartProgram(app);
  ASSERT_EQ(app.appState.closing, 1);
  EXPECT_EQ(storedResults(), "");
  EXPECT_EQ(storedSettings(), std::string(kStoredSettings) + "\r\n");
}

}  // namespace
}  // namespace zk
