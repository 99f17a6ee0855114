#pragma once

#include <optional>

#include "platform/hot_key.h"

namespace zk {

class App;

// The ids of the overlay's hot key on frmMain. A new combination is held
// under the id the old one is not, so both are held for a moment and a
// refused one leaves the old in place.
inline constexpr int kOverlayHotKeyId = 1;
inline constexpr int kOverlayHotKeySpareId = 2;

// frmMain's hot key: it opens the overlay as "スケールを起動" does, or closes
// it as "スケールを閉じる" does when it is open; not while a message box or
// a modal dialog is up.
void WireOverlayHotKey(App& app);

// Registers the combination of Options.ini (none: nothing). When another
// program holds it the program goes on without it and says so once, by a
// balloon on the tray icon as soon as the icon is shown.
void RegisterOverlayHotKey(App& app);

// The options window's OK: holds this combination in place of the one
// held now (none: lets that go). Anything but Registered leaves the old one
// held and Options alone; Registered when there was nothing to change. The
// same combination, not held since another program had it, is asked for
// again: held now, or the balloon of the start-up says it is taken.
HotKeyRegistration ChangeOverlayHotKey(App& app, const std::optional<HotKey>& hotKey);

// The tray icon is shown: the balloon that the hot key is taken, if it is
// still to be said.
void TellHotKeyTaken(App& app);

}  // namespace zk
