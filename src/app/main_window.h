#pragma once

namespace zk {

class App;

// Connects the handlers of frmMain's controls; each writes straight into
// Settings.
void WireMainWindow(App& app);

// Brings the loaded Settings into range and shows them in frmMain's
// controls. Selecting a button runs its Click, which writes the button's
// index back, so every field ends as corrected here.
void RestoreMainWindowFromSettings(App& app);

// The line under the unit buttons while logical pixels take their place.
void ShowLogicalPixelsLine(App& app);

}  // namespace zk
