#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "overlay_fixture.h"
#include "platform/ui/dialog.h"
#include "program/markers.h"
#include "settings_fixture.h"

namespace zk {
namespace {

Shown Message(const char* text) { return {text, MessageIcon::Information, MessageButtons::Ok}; }
Shown Question(const char* text) { return {text, MessageIcon::Question, MessageButtons::YesNoCancel}; }

// A fresh overlay with markers 0 and 1 1000 pixels apart on a 96 dpi
// screen, the calibration box locked at 1.03 as a start-up leaves it.
struct KnownLengthSession : OverlaySession {
  KnownLengthSession() {
    app.frmMain.txtHosei.setText("1.03");
    app.frmMain.txtHosei.setEnabled(false);
    app.frmMain.cmdHosei.setEnabled(false);
    open();
    app.settings.hoseiFactor = 1.03;
    PlaceMarker(app.frmScale, 0, 1500, 3000);
    PlaceMarker(app.frmScale, 1, 16500, 3000);
  }
  // Opens the dialog from the overlay's menu; `user` acts inside it.
  void openDialog(std::function<void(ui::Form&)> user) {
    backend.modalScripts.push_back(std::move(user));
    app.frmMnu.mnuKnownLength.click();
  }
  std::vector<Shown> shown() const {
    std::vector<Shown> out;
    for (const auto& m : backend.messages) out.push_back({m.text, m.icon, m.buttons});
    return out;
  }
};

struct DialogCase {
  const char* entry;
  std::deque<int> answers;
  std::vector<Shown> shown;
  const char* boxAfter;  // nullptr: refused, nothing changes
};

void PrintTo(const DialogCase& c, std::ostream* os) {
  *os << '"' << c.entry << '"';
  for (int a : c.answers) *os << " answer " << a;
}

class KnownLengthDialog : public ::testing::TestWithParam<DialogCase> {};

// 1000 px at 15 twips per pixel read 251.9526 mm uncorrected, so 250 mm
// gives 250 / 251.95257568 = 0.99225022.
TEST_P(KnownLengthDialog, OkTakesTheFactorThroughTheCalibrationCheckOrRefusesAndChangesNothing) {
  const DialogCase& c = GetParam();
  KnownLengthSession s;
  s.backend.answers = c.answers;
  bool stillOpenAfterOk = false;
  s.openDialog([&](ui::Form& d) {
    s.app.frmKnownLength.txtLength.setText(c.entry);
    EXPECT_TRUE(ui::PressDialogKey(d, ui::DialogKey::Enter));
    stillOpenAfterOk = d.loaded() && d.visible();
  });

  EXPECT_EQ(s.shown(), c.shown);
  const FrmMain& f = s.app.frmMain;
  if (c.boxAfter) {
    EXPECT_FALSE(stillOpenAfterOk);
    EXPECT_EQ(f.txtHosei.text(), c.boxAfter);
    EXPECT_EQ(s.app.settings.hoseiFactor, std::stod(c.boxAfter));
    EXPECT_EQ(s.app.settings.hoseiGuideDone, 1);
  } else {
    EXPECT_TRUE(stillOpenAfterOk) << "a refusal leaves the dialog to correct the entry";
    EXPECT_EQ(f.txtHosei.text(), "1.03");
    EXPECT_EQ(s.app.settings.hoseiFactor, 1.03);
    EXPECT_EQ(s.app.settings.hoseiGuideDone, 0);
  }
  EXPECT_FALSE(f.txtHosei.enabled());
  EXPECT_FALSE(f.cmdHosei.enabled());
  EXPECT_FALSE(s.app.frmKnownLength.loaded());
}

const Shown kFarFromOne = Question("補正値の数値が大きく異なりますがよろしいですか？");

const DialogCase kDialogCases[] = {
    {"250", {}, {}, "0.992250"},
    {" ２５０．０ ", {}, {}, "0.992250"},
    {"", {}, {Message("実寸を入力して下さい。")}, nullptr},
    {"25O", {}, {Message("実寸は数値で入力して下さい。")}, nullptr},
    {"0", {}, {Message("実寸には0より大きい値を入力して下さい。")}, nullptr},
    {"2600", {}, {Message("補正値が10以上になります。実寸を確認して下さい。")}, nullptr},
    // 9.99999958 rounds to a text with two integer digits, which the box's form refuses.
    {"2519.52565", {}, {Message("「.」ドットの位置を確認して下さい。")}, nullptr},
    {"100", {kAnswerYes}, {kFarFromOne}, "0.396900"},
    {"100", {kAnswerNo}, {kFarFromOne}, nullptr},
    {"100", {kAnswerCancel}, {kFarFromOne}, nullptr},
    {"2500", {kAnswerYes}, {kFarFromOne}, "9.922502"},
    // 0.5 and 1.5 pass without the question.
    {"125.976288", {}, {}, "0.500000"},
};

INSTANTIATE_TEST_SUITE_P(Entries, KnownLengthDialog, ::testing::ValuesIn(kDialogCases));

TEST(KnownLengthDialogWindow, ShowsTheUncorrectedDistanceOverTheOverlayAndCancelChangesNothing) {
  KnownLengthSession s;
  std::string distance;
  s.openDialog([&](ui::Form& d) {
    distance = s.app.frmKnownLength.lblDistance.caption();
    EXPECT_EQ(d.caption(), "実寸から補正値を求める");
    EXPECT_EQ(s.backend.blockedOwner(), &s.app.frmScale);
    s.app.frmKnownLength.txtLength.setText("250");
    EXPECT_TRUE(ui::PressDialogKey(d, ui::DialogKey::Escape));
  });
  EXPECT_EQ(distance, "2点間の距離 (補正なし): 251.9526 [mm]");
  EXPECT_EQ(s.app.frmMain.txtHosei.text(), "1.03");
  EXPECT_EQ(s.app.settings.hoseiFactor, 1.03);
  EXPECT_TRUE(s.shown().empty());
}

// Its mm are marker 0's monitor's: a pair across two DPIs says so, on a
// line of its own, and the dialog grows by that line for that opening only.
TEST(KnownLengthDialogWindow, APairAcrossMonitorsOfDifferentDpiIsNotedUnderTheDistance) {
  KnownLengthSession s;
  s.backend.monitorList = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, 96, true},
                           {{1920, 0, 3840, 1080}, {1920, 0, 3840, 1080}, 144, false}};
  PlaceMarker(s.app.frmScale, 1, 30000, 3000);  // pixel 2000, on the 144-dpi monitor
  std::string distance;
  int okTop = 0, height = 0;
  const auto look = [&](ui::Form& d) {
    distance = s.app.frmKnownLength.lblDistance.caption();
    okTop = static_cast<int>(s.app.frmKnownLength.cmdOK.top());
    height = static_cast<int>(d.height());
    EXPECT_TRUE(ui::PressDialogKey(d, ui::DialogKey::Escape));
  };
  s.openDialog(look);
  EXPECT_EQ(distance, "2点間の距離 (補正なし): 478.7099 [mm]\n※1点目の画面のDPIで換算");
  EXPECT_EQ(okTop, 1080 + 240);
  EXPECT_EQ(height, 1800 + 240);

  PlaceMarker(s.app.frmScale, 1, 16500, 3000);
  s.openDialog(look);
  EXPECT_EQ(distance, "2点間の距離 (補正なし): 251.9526 [mm]");
  EXPECT_EQ(okTop, 1080);
  EXPECT_EQ(height, 1800);
}

TEST(KnownLengthDialogWindow, TheOpenOverlayMeasuresWithTheNewFactorAtOnce) {
  KnownLengthSession s;
  s.app.settings.unitIndex = 1;
  s.openDialog([&](ui::Form& d) {
    s.app.frmKnownLength.txtLength.setText("250");
    ui::PressDialogKey(d, ui::DialogKey::Enter);
  });
  s.app.frmMnu.mnuDistance2p.click();
  // 251.95258 x 0.99225 rounded to single: the last digit's rounding off 250.
  EXPECT_EQ(s.app.frmMessage.Combo1.text(), "249.9999 [mm]");
  EXPECT_EQ(s.backend.clipboard, "249.9999 [mm]");
}

TEST(KnownLengthDialogWindow, MarkersOnOnePointAreRefusedWithTheDistanceZero) {
  KnownLengthSession s;
  PlaceMarker(s.app.frmScale, 1, 1500, 3000);
  std::string distance;
  s.openDialog([&](ui::Form& d) {
    distance = s.app.frmKnownLength.lblDistance.caption();
    s.app.frmKnownLength.txtLength.setText("250");
    ui::PressDialogKey(d, ui::DialogKey::Enter);
  });
  EXPECT_EQ(distance, "2点間の距離 (補正なし): 0 [mm]");
  EXPECT_EQ(s.shown(), (std::vector<Shown>{Message("2点間の距離が0のため、補正値を求められません。")}));
  EXPECT_EQ(s.app.settings.hoseiFactor, 1.03);
}

// Three monitors of 96 dpi: the primary, one right of it and one left.
const Monitor kPrimary{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, 96, true, "PRI0001"};
const Monitor kRight{{1920, 0, 3840, 1080}, {1920, 0, 3840, 1080}, 96, false, "RGT0002"};
const Monitor kLeft{{-1920, 0, 0, 1080}, {-1920, 0, 0, 1080}, 96, false, "LFT0003"};

// 1000 pixels on the monitor whose left edge is at `left`, 260 mm typed:
// 260 / 251.95258 gives 1.031940.
TEST(KnownLengthDialogOnMonitors, SetsTheFactorOfTheMonitorOfItsPoints) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> own;
    int left;                // pixel of marker 0
    const char* setsKey;     // nullptr: the calibration box
    const char* factorLine;  // under the distance, "" for none
  };
  const Case cases[] = {
      {"no monitor has its own: the box, on any monitor", {}, 2000, nullptr, ""},
      {"on the primary without its own: the box", {{"RGT0002", "1.1"}}, 100, nullptr, ""},
      {"on a monitor with its own: that one", {{"RGT0002", "1.1"}}, 2000, "RGT0002", "この画面の補正値: 1.1"},
      {"on another while one has its own: its own",
       {{"RGT0002", "1.1"}},
       -1500,
       "LFT0003",
       "この画面の補正値: 既定"},
      // The box would leave the primary's readings as they were.
      {"on a primary with its own: that one",
       {{"PRI0001", "0.98"}},
       100,
       "PRI0001",
       "この画面の補正値: 0.98"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KnownLengthSession s;
    s.backend.monitorList = {kPrimary, kRight, kLeft};
    for (const auto& [key, text] : c.own) s.app.options.monitorFactors.set(key, text);
    const Options before = s.app.options;
    PlaceMarker(s.app.frmScale, 0, c.left * 15.0f, 3000);
    PlaceMarker(s.app.frmScale, 1, (c.left + 1000) * 15.0f, 3000);
    std::string distance;
    s.openDialog([&](ui::Form& d) {
      distance = s.app.frmKnownLength.lblDistance.caption();
      s.app.frmKnownLength.txtLength.setText("260");
      ui::PressDialogKey(d, ui::DialogKey::Enter);
    });
    EXPECT_EQ(distance, std::string("2点間の距離 (補正なし): 251.9526 [mm]") + (*c.factorLine ? "\n" : "") +
                            c.factorLine);
    EXPECT_FALSE(s.app.frmKnownLength.loaded());
    if (c.setsKey) {
      Options expected = before;
      expected.monitorFactors.set(c.setsKey, "1.031940");
      EXPECT_EQ(s.app.options, expected);
      EXPECT_EQ(s.app.frmMain.txtHosei.text(), "1.03");
      EXPECT_EQ(s.app.settings.hoseiFactor, 1.03);
      EXPECT_EQ(s.app.settings.hoseiGuideDone, 0) << "AppData.dat keeps its bytes";
    } else {
      EXPECT_EQ(s.app.options, before);
      EXPECT_EQ(s.app.frmMain.txtHosei.text(), "1.031940");
      EXPECT_EQ(s.app.settings.hoseiFactor, 1.03194);
    }
    // The open overlay reads the pair with it at once (the last digit
    // rounded off 260 in single precision).
    s.app.settings.unitIndex = 1;
    s.app.frmMnu.mnuDistance2p.click();
    EXPECT_EQ(s.app.frmMessage.Combo1.text(), "259.9999 [mm]");
  }
}

// A pair across monitors of different factors sets marker 0's monitor's,
// and says so as the readings do.
TEST(KnownLengthDialogOnMonitors, APairAcrossFactorsIsNotedAndSetsTheFirstPointsMonitor) {
  KnownLengthSession s;
  s.backend.monitorList = {kPrimary, kRight};
  s.app.options.monitorFactors.set("RGT0002", "1.1");
  PlaceMarker(s.app.frmScale, 0, 29000 * 1.0f, 3000);  // pixel 1933.3, on the right
  PlaceMarker(s.app.frmScale, 1, 14000, 3000);         // pixel 933.3, on the primary
  std::string distance;
  s.openDialog([&](ui::Form& d) {
    distance = s.app.frmKnownLength.lblDistance.caption();
    s.app.frmKnownLength.txtLength.setText("260");
    ui::PressDialogKey(d, ui::DialogKey::Enter);
  });
  EXPECT_EQ(distance,
            "2点間の距離 (補正なし): 251.9526 [mm]\n※1点目の画面の補正値で換算\nこの画面の補正値: 1.1");
  EXPECT_EQ(s.app.options.monitorFactors.find("RGT0002") ? *s.app.options.monitorFactors.find("RGT0002") : "",
            "1.031940");
  EXPECT_EQ(s.app.frmMain.txtHosei.text(), "1.03");
}

}  // namespace
}  // namespace zk
