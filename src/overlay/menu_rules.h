#pragma once

namespace zk {

class App;

// Sets the enabled states of mnuMenu from the overlay's state (yields ten
// times while counting the guide lines).
void RebuildOverlayMenu(App& app);

// Rebuilds, then pops mnuMenu up at the cursor; returns after the chosen
// command has run.
void ShowOverlayMenu(App& app);

}  // namespace zk
