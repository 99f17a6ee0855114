#pragma once

namespace zk {

class App;

// Starts the program by loading frmMain, whose load runs the start-up; the
// program then lives as long as frmMain is loaded.
void StartProgram(App& app);

// Connects frmMain's load (the start-up) and frmMnu's load.
void WireStartup(App& app);

// AppState.appDir = the program's folder, ending in "\".
void InitAppDir(App& app);

}  // namespace zk
