#pragma once

namespace zk {

class App;

// Connects the overlay's events and commands: frmScale's load, close,
// mouse, key and ruler-timer handling, and the overlay menu's commands
// other than the measurements.
void WireOverlay(App& app);

// Shows frmScale (loading it when closed; an open one comes to the front)
// / unloads it.
void OpenOverlay(App& app);
void CloseOverlay(App& app);
// Another choice of screens was made elsewhere (the options window): an
// open overlay covers them at once, as the menu's choice does.
void FollowScreensChoice(App& app);

}  // namespace zk
