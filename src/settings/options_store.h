#pragma once

namespace zk {

class App;

// Options.ini for the program: read at start, written at quit only when a
// setting differs from what was read then (the defaults without a file). An
// existing file then keeps every line but those of the settings changed,
// in its own encoding. A file in none of the encodings it reads is read as
// well as it goes and never written; the user is told once.
void ReadOptionsAtStart(App& app);
void WriteOptionsAtQuit(App& app);

// The tray icon is shown: the balloon that Options.ini is left as it is, if
// it is still to be said.
void TellOptionsFileKept(App& app);

}  // namespace zk
