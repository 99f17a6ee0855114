#pragma once

namespace zk {

class App;

// Connects the notice window's load, close and controls.
void WireNoticeWindow(App& app);

// Loads and shows the notice window, then puts AppState.noticeText in it.
void OpenNoticeWindow(App& app);

}  // namespace zk
