#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app_shell_fixture.h"
#include "platform/ui/dialog.h"

namespace zk {
namespace {

constexpr const char* kDefault = "既定 (補正値ボックスの値)";
constexpr const char* kStoredFactors =
    "; office\r\nCalibrationFactor.OFFICE1=1.04\r\nCalibrationFactor.RGT0002=1.1\r\n";

// A primary that reports 531 x 299 mm, and a monitor that reports nothing.
const Monitor kPrimary{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96, true, "DEL0001", "DELL P2419H", 531, 299};
const Monitor kRight{{1920, 0, 3200, 1024}, {1920, 0, 3200, 1024}, 144, false, "RGT0002"};

using Factors = std::map<std::string, std::string>;

class MonitorFactorsWindow : public AppShell {
 protected:
  void start(const std::string& options = kStoredFactors) {
    storeSettings("1,80,0,0,0,1,0,1.00,0,0,0,0,0,1");
    std::ofstream(Utf8Path(backend.folder + "\\Options.ini"), std::ios::binary) << options;
    backend.monitorList = {kPrimary, kRight};
    StartProgram(app);
    app.frmMnu.mnuOptions.click();
    ASSERT_TRUE(f().visible());
  }
  FrmOptions& f() { return app.frmOptions; }
  const std::vector<ui::ListRow>& rows() { return f().lvwMonitors.rows(); }
  std::string factorShown(int row) { return rows().at(static_cast<std::size_t>(row)).at(4); }
  void select(int row) { f().lvwMonitors.nativeSelectionChanged({row}); }
  void type(const std::string& text) { f().txtMonitorFactor.setText(text); }
  Factors factors() const {
    return {app.options.monitorFactors.byKey.begin(), app.options.monitorFactors.byKey.end()};
  }
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const auto& m : backend.messages) out.push_back(m.text);
    return out;
  }
  // What the buttons of the group offer now: set, from the size, default.
  std::string offered() {
    return std::string(f().cmdSetFactor.enabled() ? "set" : "-") + " " +
           (f().cmdReportedFactor.enabled() ? "size" : "-") + " " +
           (f().cmdDefaultFactor.enabled() ? "default" : "-");
  }
};

TEST_F(MonitorFactorsWindow, ListsTheMonitorsConnectedThenThoseOnlyOptionsIniHasAFactorFor) {
  start();
  EXPECT_EQ(f().fraMonitors.caption(), "画面ごとの補正値");
  EXPECT_EQ(rows(), (std::vector<ui::ListRow>{
                        {"DELL P2419H (メイン)", "1920×1080", "96", "531×299 mm", kDefault},
                        {"画面 2", "1280×1024", "144", "", "1.1"},
                        {"OFFICE1", "未接続", "", "", "1.04"},
                    }));
}

TEST_F(MonitorFactorsWindow, OffersWhatTheSelectedMonitorAllows) {
  start();
  struct Case {
    int row;
    const char* field;
    const char* offered;
  };
  const Case cases[] = {
      {0, "", "set size -"},
      {1, "1.1", "set - default"},
      {2, "1.04", "set - default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    select(c.row);
    EXPECT_EQ(f().txtMonitorFactor.text(), c.field);
    EXPECT_EQ(offered(), c.offered);
  }
}

// The calibration box's rules, messages and question, in the same order.
TEST_F(MonitorFactorsWindow, SetsAFactorThroughTheCalibrationCheck) {
  struct Case {
    const char* typed;
    std::deque<int> answers;
    std::vector<std::string> messages;
    const char* shown;  // the primary's factor in the list after 設定
  };
  const Case cases[] = {
      {"1.05", {}, {}, "1.05"},
      {"", {}, {}, "1.00"},
      {"1.0a", {}, {}, "1.00"},  // the filter empties the field at the letter
      {"1.2.3", {}, {"小数点が2つ以上あります。"}, kDefault},
      {"10.5", {}, {"「.」ドットの位置を確認して下さい。"}, kDefault},
      {"1.6", {kAnswerYes}, {"補正値の数値が大きく異なりますがよろしいですか？"}, "1.6"},
      {"1.6", {kAnswerNo}, {"補正値の数値が大きく異なりますがよろしいですか？"}, kDefault},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.typed + "\"");
    NextRun run(backend.folder);
    storeSettings("1,80,0,0,0,1,0,1.00,0,0,0,0,0,1");
    std::filesystem::remove(Utf8Path(backend.folder + "\\Options.ini"));
    run.backend.monitorList = {kPrimary, kRight};
    StartProgram(run.app);
    run.app.frmMnu.mnuOptions.click();
    FrmOptions& w = run.app.frmOptions;
    w.lvwMonitors.nativeSelectionChanged({0});
    w.txtMonitorFactor.setText(c.typed);
    run.backend.answers = c.answers;
    w.cmdSetFactor.click();
    std::vector<std::string> shown;
    for (const auto& m : run.backend.messages) shown.push_back(m.text);
    EXPECT_EQ(shown, c.messages);
    EXPECT_EQ(w.lvwMonitors.rows().at(0).at(4), c.shown);
    EXPECT_EQ(run.app.options.monitorFactors.find("DEL0001"), nullptr) << "nothing is taken before OK";
    ui::PressDialogKey(w, ui::DialogKey::Enter);
    const std::string* taken = run.app.options.monitorFactors.find("DEL0001");
    EXPECT_EQ(taken ? *taken : kDefault, c.shown);
    run.app.appState.closing = 1;
    run.app.frmMain.unload(ui::CloseReason::Code);
  }
}

// 1920 pixels at 96 dpi read 483.7489 mm uncorrected: 531 mm gives 1.097677.
TEST_F(MonitorFactorsWindow, OffersTheFactorOfTheReportedSizeOnlyForTheUserToSet) {
  start();
  select(0);
  f().cmdReportedFactor.click();
  EXPECT_EQ(f().txtMonitorFactor.text(), "1.097677");
  EXPECT_EQ(factorShown(0), kDefault) << "offered, not set";

  const int changes = backend.changesOf(f().cmdSetFactor);
  f().cmdSetFactor.click();
  EXPECT_EQ(factorShown(0), "1.097677");
  EXPECT_EQ(backend.changesOf(f().cmdSetFactor), changes)
      << "the button pressed stays enabled throughout, so the focus stays on it";
  ui::PressDialogKey(f(), ui::DialogKey::Enter);
  EXPECT_EQ(factors(), (Factors{{"DEL0001", "1.097677"}, {"OFFICE1", "1.04"}, {"RGT0002", "1.1"}}));
  EXPECT_TRUE(messages().empty());
}

TEST_F(MonitorFactorsWindow, ReturnsAMonitorToTheBoxsFactorAndOptionsIniKeepsTheOtherLines) {
  start();
  select(1);
  f().cmdDefaultFactor.click();
  EXPECT_EQ(factorShown(1), kDefault);
  EXPECT_EQ(f().txtMonitorFactor.text(), "");
  EXPECT_EQ(offered(), "set - -");
  ui::PressDialogKey(f(), ui::DialogKey::Enter);
  EXPECT_EQ(factors(), (Factors{{"OFFICE1", "1.04"}}));

  backend.answers.push_back(kAnswerYes);
  app.frmMain.Command1.click();
  std::ifstream in(Utf8Path(backend.folder + "\\Options.ini"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
            "; office\r\nCalibrationFactor.OFFICE1=1.04\r\nCalibrationFactor.RGT0002=\r\n");
}

TEST_F(MonitorFactorsWindow, CancelAndTheWindowsDefaultsLeaveTheFactorsAsTheyWere) {
  start();
  select(2);
  f().cmdDefaultFactor.click();
  select(0);
  type("1.05");
  f().cmdSetFactor.click();
  f().cmdCancel.click();
  EXPECT_EQ(factors(), (Factors{{"OFFICE1", "1.04"}, {"RGT0002", "1.1"}}));

  app.frmMnu.mnuOptions.click();
  EXPECT_EQ(factorShown(0), kDefault) << "opened again, it shows what was kept";
  f().cmdDefaults.click();
  EXPECT_EQ(factorShown(1), "1.1") << "calibrations are measured, not preferences";
  ui::PressDialogKey(f(), ui::DialogKey::Enter);
  EXPECT_EQ(factors(), (Factors{{"OFFICE1", "1.04"}, {"RGT0002", "1.1"}}));
}

// A known length measured while the window stood open set that factor;
// OK takes only what was edited in the window.
TEST_F(MonitorFactorsWindow, OkTakesOnlyTheFactorsEditedInTheWindow) {
  start();
  app.options.monitorFactors.set("RGT0002", "1.2");
  select(0);
  type("1.05");
  f().cmdSetFactor.click();
  ui::PressDialogKey(f(), ui::DialogKey::Enter);
  EXPECT_EQ(factors(), (Factors{{"DEL0001", "1.05"}, {"OFFICE1", "1.04"}, {"RGT0002", "1.2"}}));
}

}  // namespace
}  // namespace zk
