#pragma once

namespace zk {

class App;

// The id of the overlay's hot key on frmMain.
inline constexpr int kOverlayHotKeyId = 1;

// frmMain's hot key: it opens the overlay as "スケールを起動" does, or closes
// it as "スケールを閉じる" does when it is open; not while a message box or
// a modal dialog is up.
void WireOverlayHotKey(App& app);

// Registers the combination of Options.ini (none: nothing). When another
// program holds it the program goes on without it and says so once, by a
// balloon on the tray icon as soon as the icon is shown.
void RegisterOverlayHotKey(App& app);

// The tray icon is shown: the balloon that the hot key is taken, if it is
// still to be said.
void TellHotKeyTaken(App& app);

}  // namespace zk
