#pragma once

namespace zk {

class App;

// Connects frmMain's close query, which runs the shutdown and may cancel it.
void WireShutdown(App& app);

}  // namespace zk
