#include "settings/calibration.h"

#include <optional>
#include <string>
#include <string_view>

#include "program/app.h"
#include "settings/numeric_field.h"

namespace zk {

namespace {

constexpr const char* kNoPoint = "小数点が含まれていませんが、よろしいですか？";
constexpr const char* kTwoPoints = "小数点が2つ以上あります。";
constexpr const char* kLeadingPoint = "左側1文字が「.」ドットになっています。";
constexpr const char* kTrailingPoint = "右側1文字目が小数点になっています。";
constexpr const char* kPointPosition = "「.」ドットの位置を確認して下さい。";
constexpr const char* kFarFromOne = "補正値の数値が大きく異なりますがよろしいですか？";
constexpr float kLowest = 0.5f;
constexpr float kHighest = 1.5f;

bool Reject(App& app, const char* message) {
  app.showMessage(message, MessageIcon::Information);
  return false;
}

bool Consents(App& app, const char* question) {
  return app.showMessage(question, MessageIcon::Question, MessageButtons::YesNoCancel) == kAnswerYes;
}

}  // namespace

bool ValidateCalibrationText(App& app) {
  ui::TextBox& box = app.frmMain.txtHosei;
  if (box.text().empty()) box.setText(kNoCorrectionText);
  return CheckCalibrationText(app, box.text());
}

bool CheckCalibrationText(App& app, const std::string& text) {
  const std::size_t point = text.find('.');
  if (point == std::string::npos) {
    if (!Consents(app, kNoPoint)) return false;
  } else if (text.find('.', point + 1) != std::string::npos) {
    return Reject(app, kTwoPoints);
  }
  if (text.starts_with('.')) return Reject(app, kLeadingPoint);
  if (text.ends_with('.')) return Reject(app, kTrailingPoint);
  // So every accepted text is one digit, a point and more digits.
  if (text.size() < 2 || text[1] != '.') return Reject(app, kPointPosition);

  // The box's filter lets only digits and points in, so this converts.
  const std::optional<double> value = DecimalNumber(text);
  if (!value) return false;
  const float single = static_cast<float>(*value);
  if (single < kLowest || single > kHighest) return Consents(app, kFarFromOne);
  return true;
}

void AcceptCalibration(App& app) {
  if (!ValidateCalibrationText(app)) return;
  TakeCalibrationText(app);
}

void TakeCalibrationText(App& app) {
  FrmMain& f = app.frmMain;
  app.settings.hoseiGuideDone = 1;
  f.txtHosei.setEnabled(false);
  if (const std::optional<double> factor = DecimalNumber(f.txtHosei.text()))
    app.settings.hoseiFactor = *factor;
  f.cmdHosei.setEnabled(false);
}

void FilterCalibrationText(ui::TextBox& box) {
  constexpr std::string_view kAllowed = "0123456789.";
  for (char c : box.text()) {
    if (kAllowed.find(c) == std::string_view::npos) {
      box.setText("");
      return;
    }
  }
}

}  // namespace zk
