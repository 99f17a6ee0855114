#include "settings/options_store.h"

#include "program/app.h"
#include "settings/options_file.h"

namespace zk {

void ReadOptionsAtStart(App& app) {
  const std::string& folder = app.appState.appDir;
  app.optionsFileFound = app.services.fileExists(folder + kOptionsFileName);
  app.options = ReadOptionsFile(app.services, folder);
}

void WriteOptionsAtQuit(App& app) {
  if (!app.optionsFileFound && app.options == Options{}) return;
  // A failed write leaves the old file; there is no one left to tell.
  WriteOptionsFile(app.services, app.appState.appDir, app.options);
}

}  // namespace zk
