#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app_shell_fixture.h"
#include "measure/history_window.h"
#include "measure_fixture.h"
#include "program/markers.h"

namespace zk {
namespace {

const std::string kHeader = "時刻\t種類\t値\t点\r\n";
const std::string kCsvHeader = "\xEF\xBB\xBF時刻,種類,値,点\r\n";

std::vector<std::string> Describe(const HistoryEntries& entries) {
  std::vector<std::string> out;
  for (const HistoryEntry& e : entries) out.push_back(e.time + "|" + e.kind + "|" + e.value + "|" + e.points);
  return out;
}

// Markers 0 and 1 1000 pixels apart on a level line, unit mm.
struct HistorySession : MeasureFixture {
  HistorySession() {
    placePair({1500, 3000}, {16500, 3000});
    backend.now = {2025, 1, 31, 9, 5, 0};
  }
  void measureAll() {
    FrmMnu& m = app.frmMnu;
    m.mnuDistance2p.click();
    backend.now.second = 1;
    m.mnuDistanceX.click();
    backend.now.second = 2;
    m.mnuDistanceY.click();
    backend.now.second = 3;
    m.mnuAngle.click();
    backend.now.second = 4;
    PlaceMarker(app.frmScale, 0, 3000, 3000);
    PlaceMarker(app.frmScale, 1, 4500, 4500);
    PlaceMarker(app.frmScale, 2, 6000, 3000);
    m.mnuCircleArcMeasure.click();
  }
};

TEST(History, EveryResultShownIsAppendedWithItsTimeKindClipboardTextAndPixels) {
  HistorySession s;
  s.measureAll();
  EXPECT_EQ(Describe(s.app.history.entries()),
            (std::vector<std::string>{
                "2025-01-31 09:05:00|2点間|251.9526 [mm]|(100, 200) (1100, 200)",
                "2025-01-31 09:05:01|X座標|251.9526 [mm]|(100, 200) (1100, 200)",
                "2025-01-31 09:05:02|Y座標|0 [mm]|(100, 200) (1100, 200)",
                "2025-01-31 09:05:03|角度|180 [度]|(100, 200) (1100, 200)",
                "2025-01-31 09:05:04|半径|25 [mm]|(200, 200) (300, 300) (400, 200)",
            }));
  EXPECT_EQ(s.backend.clipboard, "25 [mm]") << "the radius was the last copied";
}

TEST(History, TheUnitPreselectedIsTheValueKept) {
  HistorySession s;
  s.app.settings.unitIndex = 4;
  s.app.settings.noClipboardCopy = 1;
  s.app.frmMnu.mnuDistance2p.click();
  ASSERT_EQ(s.app.history.entries().size(), 1u);
  EXPECT_EQ(s.app.history.entries()[0].value, "1000 [Pixel]") << "also when nothing was copied";
}

TEST(HistoryWindow, ListsTheResultsNewestLastAndTakesNewOnesWhileOpen) {
  HistorySession s;
  s.app.frmMnu.mnuDistance2p.click();
  s.app.frmMnu.mnuHistory.click();
  FrmHistory& f = s.app.frmHistory;
  ASSERT_TRUE(f.loaded() && f.visible());
  EXPECT_EQ(f.caption(), "計測履歴");
  std::vector<std::string> captions;
  for (const ui::ListColumn& c : f.lvwHistory.columns()) captions.push_back(c.caption);
  EXPECT_EQ(captions, (std::vector<std::string>{"時刻", "種類", "値", "点"}));
  ASSERT_EQ(f.lvwHistory.rowCount(), 1);
  s.backend.now.second = 9;
  s.app.frmMnu.mnuDistanceY.click();
  ASSERT_EQ(f.lvwHistory.rowCount(), 2);
  EXPECT_EQ(f.lvwHistory.rows()[1],
            (ui::ListRow{"2025-01-31 09:05:09", "Y座標", "0 [mm]", "(100, 200) (1100, 200)"}));
}

TEST(HistoryWindow, IsOfferedLastInTheOverlayMenuAndBeforeQuittingInTheTrayMenu) {
  HistorySession s;
  FrmMnu& m = s.app.frmMnu;
  EXPECT_EQ(m.mnuMenu.children().back().get(), &m.mnuHistory);
  std::vector<std::string> tray;
  for (const auto& item : m.mnuMenu2.children()) tray.push_back(item->isSeparator() ? "-" : item->caption());
  EXPECT_EQ(tray, (std::vector<std::string>{"スケールを起動", "計測履歴...", "オプション...", "-", "終了"}));
  m.mnuHistory2.click();
  EXPECT_TRUE(s.app.frmHistory.visible());
}

TEST(HistoryWindow, CopiesTheSelectedRowsOrAllAsTabSeparatedLinesWithAHeader) {
  HistorySession s;
  s.measureAll();
  s.app.frmMnu.mnuHistory.click();
  FrmHistory& f = s.app.frmHistory;
  f.cmdCopy.click();
  EXPECT_EQ(s.backend.clipboard,
            kHeader + "2025-01-31 09:05:00\t2点間\t251.9526 [mm]\t(100, 200) (1100, 200)\r\n" +
                "2025-01-31 09:05:01\tX座標\t251.9526 [mm]\t(100, 200) (1100, 200)\r\n" +
                "2025-01-31 09:05:02\tY座標\t0 [mm]\t(100, 200) (1100, 200)\r\n" +
                "2025-01-31 09:05:03\t角度\t180 [度]\t(100, 200) (1100, 200)\r\n" +
                "2025-01-31 09:05:04\t半径\t25 [mm]\t(200, 200) (300, 300) (400, 200)\r\n");
  f.lvwHistory.setSelectedRows({3, 1});
  f.cmdCopy.click();
  EXPECT_EQ(s.backend.clipboard, kHeader +
                                     "2025-01-31 09:05:01\tX座標\t251.9526 [mm]\t(100, 200) (1100, 200)\r\n" +
                                     "2025-01-31 09:05:03\t角度\t180 [度]\t(100, 200) (1100, 200)\r\n");
}

TEST(HistoryWindow, ClearsOnlyAfterYesToItsQuestion) {
  for (int answer : {kAnswerNo, kAnswerCancel, kAnswerYes}) {
    SCOPED_TRACE(answer);
    HistorySession s;
    s.app.frmMnu.mnuDistance2p.click();
    s.app.frmMnu.mnuHistory.click();
    s.backend.answers = {answer};
    s.app.frmHistory.cmdClear.click();
    ASSERT_EQ(s.backend.messages.size(), 1u);
    EXPECT_EQ(s.backend.messages[0].text, "計測履歴をすべて消去しますか？");
    EXPECT_EQ(s.backend.messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(s.backend.messages[0].buttons, MessageButtons::YesNoCancel);
    const int left = answer == kAnswerYes ? 0 : 1;
    EXPECT_EQ(s.app.history.entries().size(), static_cast<size_t>(left));
    EXPECT_EQ(s.app.frmHistory.lvwHistory.rowCount(), left);
  }
}

TEST(HistoryWindow, SavesTheCsvWhereTheSaveDialogSays) {
  HistorySession s;
  TempDir dir{"zelkora-history-"};
  s.app.frmMnu.mnuDistance2p.click();
  s.app.frmMnu.mnuHistory.click();
  const std::string path = Utf8String(dir.path / "saved.csv");
  s.backend.saveFileAnswers = {path};
  s.app.frmHistory.cmdSave.click();
  ASSERT_EQ(s.backend.saveFileRequests.size(), 1u);
  EXPECT_EQ(s.backend.saveFileRequests[0].pattern, "*.csv");
  std::ifstream in(dir.path / "saved.csv", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
            kCsvHeader + "2025-01-31 09:05:00,2点間,251.9526 [mm],\"(100, 200) (1100, 200)\"\r\n");
  // Cancelled: nothing written, nothing said.
  s.app.frmHistory.cmdSave.click();
  EXPECT_TRUE(s.backend.messages.empty());
}

// History.csv beside the exe across a restart.
class HistoryFile : public AppShell {
 protected:
  std::string historyFile() const { return backend.folder + "\\History.csv"; }
  void storeHistory(const std::string& bytes) {
    std::ofstream(Utf8Path(historyFile()), std::ios::binary) << bytes;
  }
  std::optional<std::string> storedHistory() const {
    std::ifstream in(Utf8Path(historyFile()), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void start() {
    storeSettings("1,80,0,0,0,1,0,1.00,0,0,0,0,0,1");
    StartProgram(app);
  }
  void quit() {
    backend.answers = {kAnswerYes};
    app.frmMain.unload(ui::CloseReason::Code);
  }
};

const std::string kStoredRow = "2024-12-24 10:00:00,角度,45 [度],\"(0, 0) (10, 10)\"\r\n";

TEST_F(HistoryFile, IsReadAtStartAndWrittenAtQuitWithTheNewResults) {
  // A spreadsheet's line ends, no mark, and a row that is not sound.
  const std::string stored =
      "時刻,種類,値,点\n2024-12-24 10:00:00,角度,45 [度],\"(0, 0) (10, 10)\"\nbroken,row\n";
  storeHistory(stored);
  start();
  ASSERT_EQ(app.history.entries().size(), 1u);
  EXPECT_EQ(app.history.entries()[0].kind, "角度");
  app.frmMnu.mnuHistory2.click();
  EXPECT_EQ(app.frmHistory.lvwHistory.rowCount(), 1);

  app.frmMain.txtHosei.setText("1.00");
  app.frmMnu.mnuScaleStartUp.click();
  PlaceMarker(app.frmScale, 0, 1500, 3000);
  PlaceMarker(app.frmScale, 1, 16500, 3000);
  app.frmMnu.mnuDistanceX.click();
  EXPECT_EQ(storedHistory(), stored) << "a result is kept in memory until the quit";
  quit();
  EXPECT_EQ(storedHistory(), kCsvHeader + kStoredRow +
                                 "2025-01-31 09:05:00,X座標,251.9526 [mm],\"(100, 200) (1100, 200)\"\r\n");
}

TEST_F(HistoryFile, KeepsTheLastThousand) {
  std::string bytes = kCsvHeader;
  for (int i = 0; i < 1005; ++i)
    bytes += "2024-12-24 10:00:00,半径," + std::to_string(i) + " [mm],\"(0, 0)\"\r\n";
  storeHistory(bytes);
  start();
  ASSERT_EQ(app.history.entries().size(), 1000u);
  EXPECT_EQ(app.history.entries().front().value, "5 [mm]");
  EXPECT_EQ(app.history.entries().back().value, "1004 [mm]");
}

TEST_F(HistoryFile, IsNeitherMadeNorRewrittenWhenNothingWasMeasured) {
  start();
  quit();
  EXPECT_EQ(storedHistory(), std::nullopt);

  NextRun next(backend.folder);
  App& again = next.app;
  storeHistory("odd bytes, kept as they are");
  StartProgram(again);
  again.frmMain.unload(ui::CloseReason::SessionEnding);
  EXPECT_EQ(storedHistory(), "odd bytes, kept as they are");
}

TEST_F(HistoryFile, OneTooLargeToReadIsKeptAndTheStartGoesOn) {
  storeHistory(std::string(4 * 1024 * 1024 + 1, 'x'));
  start();
  EXPECT_TRUE(app.history.entries().empty());
  EXPECT_TRUE(backend.messages.empty());
  EXPECT_TRUE(backend.trayIconPresent) << "the start went on";
  app.frmMain.txtHosei.setText("1.00");
  app.frmMnu.mnuScaleStartUp.click();
  app.frmMnu.mnuDistanceX.click();
  quit();
  EXPECT_EQ(storedHistory()->size(), 4u * 1024 * 1024 + 1) << "not overwritten by the one new result";
}

TEST_F(HistoryFile, AClearingIsWrittenAtQuit) {
  storeHistory(kCsvHeader + kStoredRow);
  start();
  app.frmMnu.mnuHistory2.click();
  backend.answers = {kAnswerYes};
  app.frmHistory.cmdClear.click();
  quit();
  EXPECT_EQ(storedHistory(), kCsvHeader);
}

// Code page 932, as a Japanese spreadsheet saves the file as plain CSV:
// "時刻,種類,値,点" and "2024-12-24 10:00:00,角度,45 [度],"(0, 0) (10, 10)"".
const std::string kCp932File =
    "\x8E\x9E\x8D\x8F,\x8E\xED\x97\xDE,\x92\x6C,\x93\x5F\r\n"
    "2024-12-24 10:00:00,\x8Ap\x93x,45 [\x93x],\"(0, 0) (10, 10)\"\r\n";
const std::string kNewRow = "2025-01-31 09:05:00,X座標,251.9526 [mm],\"(100, 200) (1100, 200)\"\r\n";
const std::string kKeptName = "History.20250131-090500.csv";
const std::string kKeptBalloon =
    "計測履歴 History.csv の読めない行を History.20250131-090500.csv に残しました。";

class HistoryFileKept : public HistoryFile {
 protected:
  void measure() {
    app.frmMain.txtHosei.setText("1.00");
    app.frmMnu.mnuScaleStartUp.click();
    PlaceMarker(app.frmScale, 0, 1500, 3000);
    PlaceMarker(app.frmScale, 1, 16500, 3000);
    app.frmMnu.mnuDistanceX.click();
    app.frmMnu.mnuClose.click();
  }
  std::optional<std::string> stored(const std::string& name) const {
    std::ifstream in(Utf8Path(backend.folder + "\\" + name), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The names of the kept copies in the program folder (elsewhere than on
  // Windows, files of the temporary directory named "zelkora\History...").
  std::vector<std::string> keptFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.path)) {
      std::string name = Utf8String(entry.path().filename());
      name = name.substr(name.rfind('\\') + 1);
      if (name.starts_with("History.") && name != "History.csv") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(HistoryFileKept, ASpreadsheetsCodePage932SaveIsReadWhole) {
  storeHistory(kCp932File);
  start();
  ASSERT_EQ(app.history.entries().size(), 1u);
  EXPECT_EQ(app.history.entries()[0],
            (HistoryEntry{"2024-12-24 10:00:00", "角度", "45 [度]", "(0, 0) (10, 10)"}));
  measure();
  quit();
  EXPECT_EQ(storedHistory(), kCsvHeader + kStoredRow + kNewRow);
  EXPECT_TRUE(keptFiles().empty()) << "a file read whole needs no copy";
  EXPECT_TRUE(backend.balloons.empty());
}

TEST_F(HistoryFileKept, OneWithLinesItCannotReadIsKeptBesideItOnceBeforeItIsWrittenOver) {
  const std::string damaged = kCsvHeader + kStoredRow + "2024-12-24 10:01:00,角度\r\n";
  storeHistory(damaged);
  start();
  EXPECT_TRUE(keptFiles().empty()) << "nothing to keep while nothing is to be written";
  measure();
  EXPECT_EQ(keptFiles(), std::vector<std::string>{kKeptName});
  ASSERT_EQ(backend.balloons.size(), 1u);
  EXPECT_EQ(backend.balloons[0].title, "Zelkora");
  EXPECT_EQ(backend.balloons[0].text, kKeptBalloon);
  backend.now.minute = 6;
  measure();
  quit();
  EXPECT_EQ(keptFiles(), std::vector<std::string>{kKeptName});
  EXPECT_EQ(stored(kKeptName), damaged) << "byte for byte";
  EXPECT_EQ(backend.balloons.size(), 1u) << "told once";
  EXPECT_EQ(storedHistory(), kCsvHeader + kStoredRow + kNewRow +
                                 "2025-01-31 09:06:00,X座標,251.9526 [mm],\"(100, 200) (1100, 200)\"\r\n");
}

TEST_F(HistoryFileKept, TakesAFreeNameAndTellsWhenTheTrayIconIsBack) {
  const std::string undecodable = kCsvHeader + "2024-12-24 10:01:00,角度,1 \x85\x40,p\r\n";
  storeHistory(undecodable);
  std::ofstream(Utf8Path(backend.folder + "\\" + kKeptName), std::ios::binary) << "earlier";
  start();
  app.frmMain.onTrayMessage(513, 0);  // the main window out of the tray, its icon gone
  measure();
  EXPECT_TRUE(backend.balloons.empty());
  app.frmMain.setWindowState(ui::WindowState::Minimized);
  ASSERT_EQ(backend.balloons.size(), 1u);
  EXPECT_EQ(backend.balloons[0].text,
            "計測履歴 History.csv の読めない行を History.20250131-090500-2.csv に残しました。");
  EXPECT_EQ(stored(kKeptName), "earlier");
  EXPECT_EQ(stored("History.20250131-090500-2.csv"), undecodable);
  quit();
  EXPECT_EQ(storedHistory(), kCsvHeader + kNewRow);
}

// Another program holds the old file: it cannot be kept, so it is not
// written over.
TEST_F(HistoryFileKept, OneThatCannotBeKeptIsNotWrittenOver) {
  const std::string damaged = kCsvHeader + kStoredRow + "broken,row\r\n";
  storeHistory(damaged);
  start();
  backend.unreadableFiles.insert(historyFile());
  measure();
  quit();
  EXPECT_TRUE(keptFiles().empty());
  backend.unreadableFiles.clear();
  EXPECT_EQ(storedHistory(), damaged);
}

// Each try reads the whole file again: once it failed, only the quit tries.
TEST_F(HistoryFileKept, ACopyThatFailedIsTriedAgainAtTheQuitAndNotAtEveryResult) {
  const std::string damaged = kCsvHeader + kStoredRow + "broken,row\r\n";
  storeHistory(damaged);
  start();
  backend.unreadableFiles.insert(historyFile());
  backend.filesRead.clear();
  for (int i = 0; i < 3; ++i) measure();
  EXPECT_EQ(std::count(backend.filesRead.begin(), backend.filesRead.end(), historyFile()), 1);
  backend.unreadableFiles.clear();
  quit();
  EXPECT_EQ(keptFiles(), std::vector<std::string>{kKeptName});
  EXPECT_EQ(stored(kKeptName), damaged);
}

}  // namespace
}  // namespace zk
