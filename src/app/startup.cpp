#include "app/startup.h"

// Placeholder until the start-up lands.
namespace zk {
void StartProgram(App&) {}
}  // namespace zk
