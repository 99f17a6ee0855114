#pragma once

namespace zk {

class App;

// "ポイント・ラインを消す": hides markers 0..3 and guide lines, enables
// mnuLine1..10, mnuCircleArc and mnuLine, resets the placement.
void ClearOverlay(App& app);

}  // namespace zk
