#pragma once

#include <string>

namespace zk {

class App;

// Connects the splash's load, timer and clicks.
void WireSplash(App& app);

// Shows the splash with its status line, unless it has closed before.
void ShowSplash(App& app, const std::string& status);
// These do nothing once the splash has closed.
void SetSplashStatus(App& app, const std::string& status);
void EnableSplashTimer(App& app);
void CloseSplash(App& app);

}  // namespace zk
