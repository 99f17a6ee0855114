#include "settings/settings_file.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/app.h"
#include "overlay/overlay.h"
#include "settings/calibration.h"
#include "settings/numeric_field.h"

namespace zk {

namespace {

constexpr const char* kFileName = "AppData.dat";
constexpr const char* kReadFailed = "ファイル読み込みに失敗しました。";
constexpr const char* kWriteFailed = "アプリケーションデータを保存できませんでした。";
// Field counters are bytes: a 256th comma, or a 256th field stored, overflows.
constexpr int kLastFieldIndex = 255;
// The program writes well under a hundred bytes; anything much larger is
// no settings file and counts as unreadable, without being read in.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

constexpr std::uint8_t Settings::*kLeadingBytes[] = {
    &Settings::unitIndex,   &Settings::scaleAlpha, &Settings::pointColour, &Settings::rulerColour,
    &Settings::scaleColour, &Settings::pointWidth, &Settings::rulerShown,
};
constexpr std::int32_t Settings::*kStoredPoints[] = {
    &Settings::temp1X,
    &Settings::temp1Y,
    &Settings::temp2X,
    &Settings::temp2Y,
};
constexpr int kCalibrationIndex = 7;
constexpr int kFirstPointIndex = 8;
constexpr int kNoClipboardCopyIndex = 12;

std::string SettingsPath(const App& app) { return app.appState.appDir + kFileName; }

void CloseOverlayIfLoaded(App& app) {
  if (app.isFormLoaded("frmScale")) CloseOverlay(app);
}

void Fail(App& app, const char* message) {
  CloseOverlayIfLoaded(app);
  app.showMessage(message, MessageIcon::Warning);
}

// Splits the text at its commas into List1. False when the field counter
// overflows. Stops early, after the field just appended, once shutdown ran.
bool SplitIntoFields(App& app, std::string_view rest) {
  ui::ListBox& list = app.frmMain.List1;
  list.clear();
  int counter = 0;
  for (;;) {
    app.services.yield();
    const std::size_t comma = rest.find(',');
    if (comma == std::string_view::npos) {
      list.addItem(std::string(rest));
      return true;
    }
    list.addItem(std::string(rest.substr(0, comma)));
    rest.remove_prefix(comma + 1);
    if (++counter > kLastFieldIndex) return false;
    if (app.appState.closing == 1) return true;
  }
}

bool StoreByte(std::uint8_t& field, std::string_view text) {
  const std::optional<std::uint8_t> value = ByteFromField(text);
  if (!value) return false;
  field = *value;
  return true;
}

bool StoreInt32(std::int32_t& field, std::string_view text) {
  const std::optional<std::int32_t> value = Int32FromField(text);
  if (!value) return false;
  field = *value;
  return true;
}

// The file holds the box's text, not the factor. A factor other than 1.00
// locks the "補正" button until "リセット".
bool StoreCalibrationText(App& app, const std::string& text) {
  if (text == kNoCorrectionText) {
    app.settings.hoseiFactor = 1;
    app.frmMain.txtHosei.setText(kNoCorrectionText);
    return true;
  }
  if (text.empty()) {
    app.settings.hoseiFactor = 1;
    return true;
  }
  const std::optional<double> value = DecimalNumber(text);
  const std::optional<float> single = value ? SingleFrom(*value) : std::nullopt;
  if (!single) return false;
  app.settings.hoseiFactor = *single;
  // The box's filter empties a text with anything but digits and points.
  app.frmMain.txtHosei.setText(text);
  app.frmMain.cmdHosei.setEnabled(false);
  return true;
}

bool StoreField(App& app, int index, const std::string& text) {
  Settings& s = app.settings;
  if (index < kCalibrationIndex) return StoreByte(s.*kLeadingBytes[index], text);
  if (index == kCalibrationIndex) return StoreCalibrationText(app, text);
  if (index < kNoClipboardCopyIndex) return StoreInt32(s.*kStoredPoints[index - kFirstPointIndex], text);
  if (index == kNoClipboardCopyIndex) return StoreByte(s.noClipboardCopy, text);
  // Any field past the 14th lands here too: the last one wins.
  return StoreByte(s.hoseiGuideDone, text);
}

// What was stored before a failure stays stored.
bool StoreFields(App& app) {
  const ui::ListBox& list = app.frmMain.List1;
  for (int i = 0; i < list.listCount(); ++i) {
    app.services.yield();
    const std::string field = list.list(i);
    if (!StoreField(app, i, field)) return false;
    if (i == kLastFieldIndex) return false;
  }
  return true;
}

std::string SettingsLine(const App& app) {
  const Settings& s = app.settings;
  auto n = [](auto v) { return std::to_string(static_cast<long long>(v)); };
  return n(s.unitIndex) + "," + n(s.scaleAlpha) + "," + n(s.pointColour) + "," + n(s.rulerColour) + "," +
         n(s.scaleColour) + "," + n(s.pointWidth) + "," + n(s.rulerShown) + "," +
         app.frmMain.txtHosei.text() + "," + n(s.temp1X) + "," + n(s.temp1Y) + "," + n(s.temp2X) + "," +
         n(s.temp2Y) + "," + n(s.noClipboardCopy) + "," + n(s.hoseiGuideDone) + "\r\n";
}

}  // namespace

void ReadSettingsFile(App& app) {
  const std::string path = SettingsPath(app);
  if (!app.services.fileExists(path)) return;
  std::optional<std::string> bytes = app.services.readFileBytes(path, kMaxFileBytes);
  if (!bytes) return Fail(app, kReadFailed);
  if (bytes->empty()) return;
  const std::optional<std::string> text = app.services.utf8FromCodePage932(*bytes);
  bytes.reset();
  if (!text) return Fail(app, kReadFailed);
  if (!SplitIntoFields(app, *text) || !StoreFields(app)) return Fail(app, kReadFailed);
}

void WriteSettingsFile(App& app) {
  const std::optional<std::string> bytes = app.services.codePage932FromUtf8(SettingsLine(app));
  if (!bytes) return Fail(app, kWriteFailed);
  app.services.yield();
  if (!app.services.replaceFileBytes(SettingsPath(app), *bytes)) Fail(app, kWriteFailed);
}

}  // namespace zk
