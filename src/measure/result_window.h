#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zk {

class App;

// Connects frmMessage's events and the distance commands of mnuMenu.
void WireResultWindow(App& app);

// Opens the result window (or keeps it), appends the entries, then makes
// the chosen text current, which offers it to the clipboard.
void PresentResults(App& app, const std::vector<std::string>& entries,
                    const std::optional<std::string>& chosen);

bool ResultWindowOpen(const App& app);
// Every route of closing ends three-point mode.
void CloseResultWindow(App& app);

}  // namespace zk
