#include "settings/options_store.h"

#include <optional>
#include <string>

#include "program/app.h"
#include "settings/options_file.h"

namespace zk {

void ReadOptionsAtStart(App& app) {
  const std::string path = app.appState.appDir + kOptionsFileName;
  app.optionsFileFound = app.services.fileExists(path);
  const std::optional<std::string> bytes = app.services.readFileBytes(path, kMaxOptionsFileBytes);
  // A file held by another program (or no file of ours) is not written
  // over with the defaults it hid.
  app.optionsFileUnreadable = app.optionsFileFound && !bytes;
  app.options = bytes ? ParseOptionsFile(*bytes) : Options{};
}

void WriteOptionsAtQuit(App& app) {
  if (app.optionsFileUnreadable) return;
  if (!app.optionsFileFound && app.options == Options{}) return;
  // A failed write leaves the old file; there is no one left to tell.
  WriteOptionsFile(app.services, app.appState.appDir, app.options);
}

}  // namespace zk
