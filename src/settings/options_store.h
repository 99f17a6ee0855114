#pragma once

namespace zk {

class App;

// Options.ini for the program: read at start beside AppData.dat, written at
// quit after it. A user who never changes a setting of it gets no file: it
// is written only when it was there already or a setting differs from its
// default.
void ReadOptionsAtStart(App& app);
void WriteOptionsAtQuit(App& app);

}  // namespace zk
