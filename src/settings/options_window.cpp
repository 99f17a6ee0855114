#include "settings/options_window.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "program/app.h"
#include "settings/hot_key_setting.h"
#include "settings/monitor_factors_window.h"

namespace zk {

namespace {

using Refusal = std::optional<std::string>;

// One setting as the window shows it: its controls set from a value of
// Options, and the value taken back from them, or what the user is told
// when they hold none. A new setting is a row of the table below.
struct OptionControls {
  void (*show)(FrmOptions& window, const Options& options);
  Refusal (*take)(const FrmOptions& window, Options& options);
};

void ShowFlag(ui::CheckBox& box, bool on) { box.setValue(on ? 1 : 0); }

Refusal TakeFlag(const ui::CheckBox& box, bool& on) {
  on = box.value() == 1;
  return std::nullopt;
}

Refusal TakeNumber(const ui::UpDown& arrows, const char* name, int& value) {
  const std::optional<int> typed = arrows.value();
  if (!typed || *typed < arrows.min() || *typed > arrows.max())
    return std::string("「") + name + "」には " + std::to_string(arrows.min()) + " から " +
           std::to_string(arrows.max()) + " までの整数を入力してください。";
  value = *typed;
  return std::nullopt;
}

// None shows the default, greyed, for the user who unticks "なし".
void ShowHotKey(FrmOptions& f, const std::optional<HotKey>& hotKey) {
  f.hkyHotKey.setHotKey(hotKey.value_or(kDefaultHotKey));
  f.chkNoHotKey.setValue(hotKey ? 0 : 1);
}

Refusal TakeHotKey(const FrmOptions& f, std::optional<HotKey>& hotKey) {
  // An emptied field is no hot key, as "なし" is.
  if (f.chkNoHotKey.value() == 1 || !f.hkyHotKey.hotKey()) {
    hotKey.reset();
    return std::nullopt;
  }
  if (!CanBeHotKey(*f.hkyHotKey.hotKey()))
    return std::string(
        "この組み合わせはホットキーにできません。"
        "文字、数字、矢印などのキーは Ctrl か Alt と一緒に押してください。");
  hotKey = f.hkyHotKey.hotKey();
  return std::nullopt;
}

void ShowZoom(FrmOptions& f, int zoom) {
  const auto* at = std::find(std::begin(kLoupeZoomSteps), std::end(kLoupeZoomSteps), zoom);
  if (at == std::end(kLoupeZoomSteps))
    at = std::find(std::begin(kLoupeZoomSteps), std::end(kLoupeZoomSteps), Options{}.loupeZoom);
  f.cboZoom.setListIndex(static_cast<int>(at - std::begin(kLoupeZoomSteps)));
}

Refusal TakeZoom(const FrmOptions& f, int& zoom) {
  const int index = f.cboZoom.listIndex();
  if (index >= 0 && index < static_cast<int>(std::size(kLoupeZoomSteps)))
    zoom = kLoupeZoomSteps[static_cast<std::size_t>(index)];
  return std::nullopt;
}

constexpr ScreenChoice kScreenChoices[] = {ScreenChoice::Primary, ScreenChoice::Pointer, ScreenChoice::All};

Refusal TakeScreens(const FrmOptions& f, ScreenChoice& screens) {
  for (const ScreenChoice choice : kScreenChoices)
    if (f.optScreens(choice).value()) screens = choice;
  return std::nullopt;
}

constexpr LogicalPixels kLogicalPixelsChoices[] = {LogicalPixels::Hidden, LogicalPixels::Listed,
                                                   LogicalPixels::Preselected};

Refusal TakeLogicalPixels(const FrmOptions& f, LogicalPixels& logicalPixels) {
  for (const LogicalPixels choice : kLogicalPixelsChoices)
    if (f.optLogicalPixels(choice).value()) logicalPixels = choice;
  return std::nullopt;
}

// Blanks at either end would not come back from the file.
std::string Trimmed(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  return std::string(text.substr(begin, text.find_last_not_of(" \t") - begin + 1));
}

Refusal TakeText(const ui::TextBox& box, std::string& text) {
  text = Trimmed(box.text());
  return std::nullopt;
}

// In the tab order, so that the first refusal is the first field's.
constexpr OptionControls kOptionControls[] = {
    {[](FrmOptions& f, const Options& o) { ShowFlag(f.chkLoupe, o.loupeShown); },
     [](const FrmOptions& f, Options& o) { return TakeFlag(f.chkLoupe, o.loupeShown); }},
    {[](FrmOptions& f, const Options& o) { ShowZoom(f, o.loupeZoom); },
     [](const FrmOptions& f, Options& o) { return TakeZoom(f, o.loupeZoom); }},
    {[](FrmOptions& f, const Options& o) { ShowFlag(f.chkSnap, o.snapToEdges); },
     [](const FrmOptions& f, Options& o) { return TakeFlag(f.chkSnap, o.snapToEdges); }},
    {[](FrmOptions& f, const Options& o) { f.updTolerance.setValue(o.snapTolerance); },
     [](const FrmOptions& f, Options& o) {
       return TakeNumber(f.updTolerance, kToleranceName, o.snapTolerance);
     }},
    {[](FrmOptions& f, const Options& o) { f.updRadius.setValue(o.snapRadius); },
     [](const FrmOptions& f, Options& o) { return TakeNumber(f.updRadius, kRadiusName, o.snapRadius); }},
    {[](FrmOptions& f, const Options& o) { ShowFlag(f.chkLiveReadout, o.liveReadout); },
     [](const FrmOptions& f, Options& o) { return TakeFlag(f.chkLiveReadout, o.liveReadout); }},
    {[](FrmOptions& f, const Options& o) { ShowFlag(f.chkDragToMeasure, o.dragToMeasure); },
     [](const FrmOptions& f, Options& o) { return TakeFlag(f.chkDragToMeasure, o.dragToMeasure); }},
    {[](FrmOptions& f, const Options& o) { ShowFlag(f.chkGapTrace, o.gapTrace); },
     [](const FrmOptions& f, Options& o) { return TakeFlag(f.chkGapTrace, o.gapTrace); }},
    {[](FrmOptions& f, const Options& o) { f.optScreens(o.screens).setValue(true); },
     [](const FrmOptions& f, Options& o) { return TakeScreens(f, o.screens); }},
    {[](FrmOptions& f, const Options& o) { f.optLogicalPixels(o.logicalPixels).setValue(true); },
     [](const FrmOptions& f, Options& o) { return TakeLogicalPixels(f, o.logicalPixels); }},
    {[](FrmOptions& f, const Options& o) { f.txtCopyFormat.setText(o.copyFormat); },
     [](const FrmOptions& f, Options& o) { return TakeText(f.txtCopyFormat, o.copyFormat); }},
    {[](FrmOptions& f, const Options& o) { f.txtCopyFormatRect.setText(o.copyFormatRect); },
     [](const FrmOptions& f, Options& o) { return TakeText(f.txtCopyFormatRect, o.copyFormatRect); }},
    {[](FrmOptions& f, const Options& o) { ShowHotKey(f, o.hotKey); },
     [](const FrmOptions& f, Options& o) { return TakeHotKey(f, o.hotKey); }},
};

void ShowOptions(FrmOptions& f, const Options& options) {
  for (const OptionControls& row : kOptionControls) row.show(f, options);
}

// The preset the templates are, else the user's own entry.
int PresetIndexOf(const FrmOptions& f) {
  const std::string single = Trimmed(f.txtCopyFormat.text());
  const std::string rectangle = Trimmed(f.txtCopyFormatRect.text());
  int index = 0;
  for (const CopyFormatPreset& preset : kCopyFormatPresets) {
    if (single == preset.single && rectangle == preset.rectangle) return index;
    ++index;
  }
  return index;
}

void ChooseCopyPreset(FrmOptions& f) {
  const int index = f.cboCopyPreset.listIndex();
  if (index < 0 || index >= static_cast<int>(std::size(kCopyFormatPresets))) return;
  const CopyFormatPreset& preset = kCopyFormatPresets[static_cast<std::size_t>(index)];
  f.txtCopyFormat.setText(preset.single);
  f.txtCopyFormatRect.setText(preset.rectangle);
}

std::string KeptAsWrittenText(const std::vector<std::string>& fields) {
  if (fields.empty()) return {};
  std::string text = "※";
  for (const std::string& field : fields) (text += ' ') += field;
  return text + " は値にならず、書いたまま残ります";
}

// Under each template, what it gives the clipboard for the last result.
void ShowCopyFormatPreview(App& app) {
  FrmOptions& f = app.frmOptions;
  const auto show = [&app](const ui::TextBox& box, bool rectangle, ui::Label& sample, ui::Label& kept) {
    const CopyFormatPreview preview = app.requests.previewCopyFormat(Trimmed(box.text()), rectangle);
    sample.setCaption("見本: " + preview.sample);
    kept.setCaption(KeptAsWrittenText(preview.keptAsWritten));
  };
  show(f.txtCopyFormat, false, f.lblCopyFormatSample, f.lblCopyFormatKept);
  show(f.txtCopyFormatRect, true, f.lblCopyFormatRectSample, f.lblCopyFormatRectKept);
  f.cboCopyPreset.setListIndex(PresetIndexOf(f));
}

std::string HotKeyRefusal(HotKeyRegistration registration, const HotKey& hotKey) {
  if (registration == HotKeyRegistration::Taken)
    return HotKeyTakenText(hotKey) + "別の組み合わせを選んでください。";
  return "ホットキー " + HotKeyText(hotKey) + " を登録できませんでした。";
}

void TakeOptions(App& app) {
  FrmOptions& f = app.frmOptions;
  // Only what the user changed here is taken: Z, S and the menus may have
  // changed other settings while the window stood open.
  Options taken = app.options;
  Options inWindow = app.optionsInWindow;
  for (const OptionControls& row : kOptionControls) {
    const Options before = inWindow;
    if (const Refusal refusal = row.take(f, inWindow)) {
      app.showMessage(*refusal, MessageIcon::Information);
      return;
    }
    if (inWindow != before) row.take(f, taken);
  }
  TakeMonitorFactors(app, taken);
  // Last, as the one step that reaches outside the program.
  const HotKeyRegistration registration = app.requests.changeOverlayHotKey(taken.hotKey);
  if (registration != HotKeyRegistration::Registered) {
    app.showMessage(HotKeyRefusal(registration, *taken.hotKey), MessageIcon::Information);
    return;
  }
  // A value of the file that named no combination is written back until
  // the user sets another.
  if (taken.hotKey != app.options.hotKey) taken.hotKeyUnread.reset();
  app.options = taken;
  // Gone before an overlay that follows takes a new picture of the screen.
  f.unload();
  app.requests.followOptions();
}

}  // namespace

void OpenOptionsWindow(App& app) {
  FrmOptions& f = app.frmOptions;
  if (f.loaded() && f.visible()) {
    app.desktop.windows().setForegroundWindow(f);
    return;
  }
  f.load();
  if (!f.loaded()) return;
  ShowOptions(f, app.options);
  // The last result may be another than when the window last showed it.
  ShowCopyFormatPreview(app);
  app.optionsInWindow = app.options;
  ShowMonitorFactors(app);
  f.centreOnScreen();
  f.show();
  // Above the top-most main window and overlay it may be opened over.
  f.setTopmostInPlace();
}

void WireOptionsWindow(App& app) {
  app.frmMnu.mnuOptions.onClick = [&app] { OpenOptionsWindow(app); };
  FrmOptions& f = app.frmOptions;
  f.chkNoHotKey.onClick = [&f] { f.hkyHotKey.setEnabled(f.chkNoHotKey.value() == 0); };
  f.cmdDefaults.onClick = [&f] { ShowOptions(f, Options{}); };
  f.txtCopyFormat.onChange = [&app] { ShowCopyFormatPreview(app); };
  f.txtCopyFormatRect.onChange = [&app] { ShowCopyFormatPreview(app); };
  f.cboCopyPreset.onClick = [&f] { ChooseCopyPreset(f); };
  f.cmdOK.onClick = [&app] { TakeOptions(app); };
  f.cmdCancel.onClick = [&f] { f.unload(); };
  WireMonitorFactors(app);
}

}  // namespace zk
