#pragma once

namespace zk {

class App;

// Runs the program's start: for now the overlay opens directly with the
// settings of a first run, and the program ends when it closes.
void StartProgram(App& app);

}  // namespace zk
