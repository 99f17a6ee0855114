#pragma once

namespace zk {

class App;
class Services;

// The tip of the notification-area icon: the program's name.
inline constexpr const char* kTrayTip = "Zelkora";

// Mouse message numbers with which the shell reports events on the icon.
inline constexpr int kTrayLeftButtonDown = 513;
inline constexpr int kTrayRightButtonDown = 516;
inline constexpr int kTrayRightButtonUp = 517;

// The shell's tip field holds 65 bytes of code page 932, its zero byte
// included; true when the tip fits.
bool TrayTipFits(const Services& services);

// Connects frmMain's resize handling (the minimised window goes into the
// tray), its tray events, its retry timer and the tray menu mnuMenu2.
void WireTray(App& app);

}  // namespace zk
