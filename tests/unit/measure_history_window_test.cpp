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

}  // namespace
}  // namespace zk
