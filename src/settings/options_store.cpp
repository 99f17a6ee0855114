#include "settings/options_store.h"

#include <optional>
#include <string>

#include "program/app.h"
#include "settings/options_file.h"

namespace zk {

void ReadOptionsAtStart(App& app) {
  const std::string path = app.appState.appDir + kOptionsFileName;
  const bool found = app.services.fileExists(path);
  const std::optional<std::string> bytes = app.services.readFileBytes(path, kMaxOptionsFileBytes);
  // A file held by another program (or no file of ours) is not written
  // over with the defaults it hid.
  app.optionsFileUnreadable = found && !bytes;
  // Nor is one whose encoding an edit would damage.
  if (bytes && !OptionsFileEncodingOf(*bytes)) {
    app.optionsFileUnreadable = true;
    app.optionsFileKeptUntold = true;
  }
  app.options = bytes ? ParseOptionsFile(*bytes) : Options{};
  app.optionsAtStart = app.options;
  app.optionsFileRead = true;
  TellOptionsFileKept(app);
}

void WriteOptionsAtQuit(App& app) {
  if (!app.optionsFileRead || app.optionsFileUnreadable) return;
  if (!OptionsDiffer(app.optionsAtStart, app.options)) return;
  Services& services = app.services;
  const std::string path = app.appState.appDir + kOptionsFileName;
  // A failed write leaves the old file; there is no one left to tell.
  if (!services.fileExists(path)) {
    WriteOptionsFile(services, app.appState.appDir, app.options);
    return;
  }
  // Read again: what the user wrote in it meanwhile stays too.
  const std::optional<std::string> bytes = services.readFileBytes(path, kMaxOptionsFileBytes);
  if (!bytes) return;
  if (const std::optional<std::string> edited = EditOptionsFile(*bytes, app.optionsAtStart, app.options))
    services.replaceFileBytes(path, *edited);
}

void TellOptionsFileKept(App& app) {
  if (!app.optionsFileKeptUntold || app.appState.trayIconShown != 1) return;
  const std::string text =
      "設定ファイル Options.ini の文字コードを読み取れないため、このファイルは書き換えません。"
      "変えた設定は保存されません。";
  if (app.desktop.windows().trayBalloon(app.frmMain, "Zelkora", text)) app.optionsFileKeptUntold = false;
}

}  // namespace zk
