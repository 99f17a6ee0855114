#include "app/main_window.h"

#include <cstdint>
#include <functional>
#include <string_view>

#include "app/overlay_start.h"
#include "program/app.h"
#include "settings/calibration.h"
#include "settings/options_window.h"

namespace zk {

namespace {

using OptionGroup = ui::ControlArray<ui::OptionButton>;

constexpr int kAlphaMin = 65;
constexpr int kAlphaMax = 250;
constexpr std::uint8_t kDefaultAlpha = 80;
constexpr std::uint8_t kLastUnit = 4;
constexpr std::uint8_t kDefaultUnit = 1;  // mm
constexpr std::uint8_t kLastColour = 5;
constexpr std::uint8_t kMaxPointWidth = 6;

// The first selected button from 0 upward; the last one when none before it is.
std::uint8_t SelectedIndex(const OptionGroup& group) {
  const int last = group.size() - 1;
  for (int i = 0; i < last; ++i)
    if (group[i].value()) return static_cast<std::uint8_t>(i);
  return static_cast<std::uint8_t>(last);
}

void OnClickOfAny(OptionGroup& group, const std::function<void()>& handler) {
  for (int i = 0; i < group.size(); ++i) group[i].onClick = handler;
}

void StartOverlayFromHere(App& app) {
  if (StartOverlay(app)) app.frmMain.setWindowState(ui::WindowState::Minimized);
}

}  // namespace

void WireMainWindow(App& app) {
  FrmMain& f = app.frmMain;
  Settings& s = app.settings;
  OnClickOfAny(f.Option1, [&f, &s] { s.unitIndex = SelectedIndex(f.Option1); });
  OnClickOfAny(f.Option2, [&f, &s] { s.pointColour = SelectedIndex(f.Option2); });
  OnClickOfAny(f.Option3, [&f, &s] { s.rulerColour = SelectedIndex(f.Option3); });
  OnClickOfAny(f.Option4, [&f, &s] { s.scaleColour = SelectedIndex(f.Option4); });
  OnClickOfAny(f.Option5,
               [&f, &s] { s.pointWidth = static_cast<std::uint8_t>(SelectedIndex(f.Option5) + 1); });
  f.Slider1.onClick = [&f, &s] { s.scaleAlpha = static_cast<std::uint8_t>(f.Slider1.value()); };
  f.Check1.onClick = [&f, &s] { s.noClipboardCopy = f.Check1.value() == 1 ? 1 : 0; };
  f.txtHosei.onChange = [&f] { FilterCalibrationText(f.txtHosei); };
  f.cmdReset.onClick = [&f] {
    f.txtHosei.setText(kNoCorrectionText);
    f.txtHosei.setEnabled(true);
    f.cmdHosei.setEnabled(true);
  };
  f.cmdHosei.onClick = [&app] { AcceptCalibration(app); };
  f.Command2.onClick = [&app] { StartOverlayFromHere(app); };
  f.Command1.onClick = [&f] { f.unload(ui::CloseReason::Code); };
  f.cmdOptions.onClick = [&app] { OpenOptionsWindow(app); };
}

void RestoreMainWindowFromSettings(App& app) {
  FrmMain& f = app.frmMain;
  Settings& s = app.settings;

  if (s.scaleAlpha < kAlphaMin || s.scaleAlpha > kAlphaMax) s.scaleAlpha = kDefaultAlpha;
  f.Slider1.setRange(kAlphaMin, kAlphaMax);
  f.Slider1.setValue(s.scaleAlpha);

  if (s.unitIndex > kLastUnit) s.unitIndex = kDefaultUnit;
  f.Option1[s.unitIndex].setValue(true);
  if (s.pointColour > kLastColour) s.pointColour = 0;
  f.Option2[s.pointColour].setValue(true);
  if (s.rulerColour > kLastColour) s.rulerColour = 0;
  f.Option3[s.rulerColour].setValue(true);
  if (s.scaleColour > kLastColour) s.scaleColour = 0;
  f.Option4[s.scaleColour].setValue(true);
  if (s.pointWidth == 0 || s.pointWidth > kMaxPointWidth) s.pointWidth = 1;
  f.Option5[s.pointWidth - 1].setValue(true);

  if (s.rulerShown != 1) s.rulerShown = 0;
  app.frmMnu.mnuRuler.setChecked(s.rulerShown == 1);

  f.Check1.setValue(s.noClipboardCopy == 1 ? 1 : 0);

  if (s.hoseiFactor == 1) f.txtHosei.setText(kNoCorrectionText);
  if (f.txtHosei.text() == "0") f.txtHosei.setText(kNoCorrectionText);
  // Unlocked only through "リセット", so a factor always starts from 1.00.
  f.txtHosei.setEnabled(false);
  f.cmdHosei.setEnabled(false);
  ShowLogicalPixelsLine(app);
}

void ShowLogicalPixelsLine(App& app) {
  app.frmMain.lblLogicalPixels.setVisible(app.options.logicalPixels == LogicalPixels::Preselected);
}

}  // namespace zk
