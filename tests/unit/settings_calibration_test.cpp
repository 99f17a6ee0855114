#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "settings/calibration.h"
#include "settings_fixture.h"

namespace zk {
namespace {

Shown Message(const char* text) { return {text, MessageIcon::Information, MessageButtons::Ok}; }
Shown Question(const char* text) { return {text, MessageIcon::Question, MessageButtons::YesNoCancel}; }

const Shown kNoPoint = Question("小数点が含まれていませんが、よろしいですか？");
const Shown kTwoPoints = Message("小数点が2つ以上あります。");
const Shown kLeadingPoint = Message("左側1文字が「.」ドットになっています。");
const Shown kTrailingPoint = Message("右側1文字目が小数点になっています。");
const Shown kPointPosition = Message("「.」ドットの位置を確認して下さい。");
const Shown kFarFromOne = Question("補正値の数値が大きく異なりますがよろしいですか？");

struct CheckCase {
  const char* text;
  std::deque<int> answers;
  bool closing;
  std::vector<Shown> shown;
  bool accepted;
  const char* boxAfter;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
  *os << '"' << c.text << '"' << (c.closing ? " while closing" : "");
  for (int a : c.answers) *os << " answer " << a;
}

class CalibrationCheck : public SettingsTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CalibrationCheck, AsksOrInformsInOrderAndOnlyYesConsents) {
  const CheckCase& c = GetParam();
  app.frmMain.txtHosei.setText(c.text);
  backend.answers = c.answers;
  app.appState.closing = c.closing ? 1 : 0;
  app.settings.hoseiFactor = 9;

  EXPECT_EQ(ValidateCalibrationText(app), c.accepted);

  EXPECT_EQ(shown(), c.shown);
  EXPECT_EQ(app.frmMain.txtHosei.text(), c.boxAfter);
  EXPECT_EQ(app.settings.hoseiFactor, 9) << "the check itself changes no setting";
  EXPECT_EQ(app.settings.hoseiGuideDone, 0);
}

const CheckCase kCheckCases[] = {
    {"", {}, false, {}, true, "1.00"},
    {"1", {kAnswerYes}, false, {kNoPoint, kPointPosition}, false, "1"},
    {"1", {kAnswerNo}, false, {kNoPoint}, false, "1"},
    {"1", {kAnswerCancel}, false, {kNoPoint}, false, "1"},
    {"1.2.3", {}, false, {kTwoPoints}, false, "1.2.3"},
    {"1..0", {}, false, {kTwoPoints}, false, "1..0"},
    {".5", {}, false, {kLeadingPoint}, false, ".5"},
    {".", {}, false, {kLeadingPoint}, false, "."},
    {"1.", {}, false, {kTrailingPoint}, false, "1."},
    {"10.5", {}, false, {kPointPosition}, false, "10.5"},
    {"0.5", {}, false, {}, true, "0.5"},
    {"1.5", {}, false, {}, true, "1.5"},
    {"0.49", {kAnswerYes}, false, {kFarFromOne}, true, "0.49"},
    {"0.49", {kAnswerNo}, false, {kFarFromOne}, false, "0.49"},
    {"1.51", {kAnswerYes}, false, {kFarFromOne}, true, "1.51"},
    {"2.0", {kAnswerNo}, false, {kFarFromOne}, false, "2.0"},
    // Compared in single precision, both round to the limit itself.
    {"1.50000001", {}, false, {}, true, "1.50000001"},
    {"0.49999999", {}, false, {}, true, "0.49999999"},
    // While closing a message rejects silently and a question counts as Yes.
    {"1", {}, true, {}, false, "1"},
    {"2.0", {}, true, {}, true, "2.0"},
};

INSTANTIATE_TEST_SUITE_P(Table, CalibrationCheck, ::testing::ValuesIn(kCheckCases));

TEST_F(SettingsTest, TheCorrectionButtonTakesAnAcceptedTextAsTheFactorAndLocksTheBox) {
  struct Case {
    const char* text;
    std::deque<int> answers;
    bool accepted;
    double factor;
    const char* boxAfter;
  };
  const Case cases[] = {
      {"0.985", {}, true, 0.985, "0.985"},        {"", {}, true, 1.0, "1.00"},
      {"0.49", {kAnswerYes}, true, 0.49, "0.49"}, {"0.49", {kAnswerNo}, false, 9.0, "0.49"},
      {"1.2.3", {}, false, 9.0, "1.2.3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    FrmMain& f = app.frmMain;
    f.txtHosei.setText(c.text);
    f.txtHosei.setEnabled(true);
    f.cmdHosei.setEnabled(true);
    app.settings.hoseiFactor = 9;
    app.settings.hoseiGuideDone = 0;
    backend.answers = c.answers;

    AcceptCalibration(app);

    EXPECT_EQ(app.settings.hoseiFactor, c.factor);
    EXPECT_EQ(app.settings.hoseiGuideDone, c.accepted ? 1 : 0);
    EXPECT_EQ(f.txtHosei.text(), c.boxAfter);
    EXPECT_EQ(f.txtHosei.enabled(), !c.accepted);
    EXPECT_EQ(f.cmdHosei.enabled(), !c.accepted);
  }
}

}  // namespace
}  // namespace zk
