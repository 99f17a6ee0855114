#include "settings/settings_file.h"

#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "program/app.h"
#include "settings/settings_file_format.h"

namespace zk {

namespace {

constexpr const char* kFileName = "AppData.dat";
constexpr const char* kReadFailed = "ファイル読み込みに失敗しました。";
constexpr const char* kWriteFailed = "アプリケーションデータを保存できませんでした。";
// The program writes well under a hundred bytes; anything much larger is
// no settings file and counts as unreadable, without being read in.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

std::string SettingsPath(const App& app) { return app.appState.appDir + kFileName; }

void CloseOverlayIfLoaded(App& app) {
  if (app.isFormLoaded("frmScale")) app.requests.closeOverlay();
}

void Fail(App& app, const char* message) {
  CloseOverlayIfLoaded(app);
  app.showMessage(message, MessageIcon::Warning);
}

// Puts the fields into List1 one by one, yielding before each; once shutdown
// ran it stops after the field just appended. How many it took; nullopt
// when the file has too many.
std::optional<std::size_t> CollectFields(App& app, const SettingsFileContent& content) {
  ui::ListBox& list = app.frmMain.List1;
  list.clear();
  for (std::size_t i = 0; i < content.fields.size(); ++i) {
    app.services.yield();
    list.addItem(content.fields[i]);
    if (i + 1 == content.fields.size()) break;
    if (app.appState.closing == 1) return i + 1;
  }
  if (content.tooManyFields) return std::nullopt;
  return content.fields.size();
}

void Store(App& app, const StoredField& field) {
  std::visit(
      [&app](const auto& f) {
        using Field = std::decay_t<decltype(f)>;
        if constexpr (std::is_same_v<Field, StoredCalibration>) {
          app.settings.hoseiFactor = f.factor;
          // The box's filter empties a text with anything but digits and points.
          if (f.boxText) app.frmMain.txtHosei.setText(*f.boxText);
          if (f.locksCorrection) app.frmMain.cmdHosei.setEnabled(false);
        } else {
          app.settings.*f.setting = f.value;
        }
      },
      field);
}

// Stores the first `taken` fields in order, yielding before each. What was
// stored before a failure stays stored.
bool StoreFields(App& app, const SettingsFileContent& content, std::size_t taken) {
  for (std::size_t i = 0; i < taken; ++i) {
    app.services.yield();
    if (i == content.stored.size()) return false;
    Store(app, content.stored[i]);
  }
  return taken < kFieldCounterLimit;
}

}  // namespace

void ReadSettingsFile(App& app) {
  const std::string path = SettingsPath(app);
  if (!app.services.fileExists(path)) return;
  std::optional<std::string> bytes = app.services.readFileBytes(path, kMaxFileBytes);
  if (!bytes) return Fail(app, kReadFailed);
  const SettingsFileContent content = ParseSettingsFile(*bytes);
  bytes.reset();
  if (content.unreadable) return Fail(app, kReadFailed);
  if (content.fields.empty()) return;
  const std::optional<std::size_t> taken = CollectFields(app, content);
  if (!taken || !StoreFields(app, content, *taken)) return Fail(app, kReadFailed);
}

void WriteSettingsFile(App& app) {
  const std::optional<std::string> bytes =
      app.services.codePage932FromUtf8(SettingsFileLine(app.settings, app.frmMain.txtHosei.text()));
  if (!bytes) return Fail(app, kWriteFailed);
  app.services.yield();
  if (!app.services.replaceFileBytes(SettingsPath(app), *bytes)) Fail(app, kWriteFailed);
}

}  // namespace zk
