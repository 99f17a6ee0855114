#include "settings/settings_file.h"

// Placeholder until the settings file lands.
namespace zk {
void ReadSettingsFile(App&) {}
void WriteSettingsFile(App&) {}
}  // namespace zk
