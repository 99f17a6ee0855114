#pragma once

namespace zk {

class App;

// Options.ini for the program: read at start, written at quit only when a
// setting differs from what was read then (the defaults without a file). An
// existing file then keeps every line but those of the settings changed.
void ReadOptionsAtStart(App& app);
void WriteOptionsAtQuit(App& app);

}  // namespace zk
