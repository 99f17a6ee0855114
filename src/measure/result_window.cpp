#include "measure/result_window.h"

// Placeholder until the result window lands.
namespace zk {
void WireResultWindow(App&) {}
void PresentResults(App&, const std::vector<std::string>&, const std::optional<std::string>&) {}
bool ResultWindowOpen(const App&) { return false; }
void CloseResultWindow(App&) {}
}  // namespace zk
