#pragma once

namespace zk {

class App;

// Connects the overlay's events and commands: frmScale's load, close and
// mouse handling, the overlay menu's rebuild and popup, mnu3p, mnuClose,
// mnuPopupClose.
void WireOverlay(App& app);

// Shows frmScale (loading it when closed; an open one comes to the front)
// / unloads it.
void OpenOverlay(App& app);
void CloseOverlay(App& app);

}  // namespace zk
