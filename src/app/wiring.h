#pragma once

namespace zk {

class App;

// Connects every feature's handlers to the forms, menus and timers of a
// freshly built App: the one place where the program's parts meet. Call it
// once, right after building the App and before anything loads.
void WireProgram(App& app);

}  // namespace zk
