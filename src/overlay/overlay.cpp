#include "overlay/overlay.h"

// Placeholder until the overlay's handlers land.
namespace zk {
void WireOverlay(App&) {}
void OpenOverlay(App&) {}
void CloseOverlay(App&) {}
void ClearOverlay(App&) {}
}  // namespace zk
