#pragma once

namespace zk {

class App;

// The overlay draws and measures with AppData.dat's settings (opacity,
// colours, unit, factor), which the start-up reads only after the notice
// fetch: until then nothing opens it, and what would is greyed.

// Every way into the overlay comes here: "スケールを起動" in the tray menu
// and in the main window, and the hot key. Once AppData.dat is read and the
// calibration text passes, opens it (an open one comes to the front);
// whether it did.
bool StartOverlay(App& app);

// Greys, or once AppData.dat is read enables, both "スケールを起動" and the
// main window's settings, which the read would put back over a choice made
// before it.
void EnableWhatNeedsTheSettings(App& app);

}  // namespace zk
