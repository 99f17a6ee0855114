#pragma once

namespace zk {

class App;

// Fills Settings (and the calibration box) from AppData.dat in the program
// folder. A missing or empty file changes nothing; a failure shows its
// message and keeps what was read so far.
void ReadSettingsFile(App& app);

// Writes Settings and the calibration box's text to AppData.dat. A failure
// shows its message and leaves the previous file intact.
void WriteSettingsFile(App& app);

}  // namespace zk
