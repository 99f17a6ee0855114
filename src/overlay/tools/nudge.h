#pragma once

namespace zk {

class App;

// A key went down on the overlay: the arrow keys push the selected marker
// 15 twips; with marker 1 selected the guide line being placed follows it.
// The shift state plays no part.
void NudgeSelectedMarker(App& app, int keyCode);

}  // namespace zk
