#pragma once

namespace zk {

class App;

// "ライン1".."ライン10": hides the markers and starts placing guide line n;
// the item stays disabled until the lines are cleared or the overlay closes.
void StartGuideLine(App& app, int n);
// "ライン決定": ends the placement; a shown line keeps its place and loses
// the two markers that placed it.
void FixGuideLine(App& app);

}  // namespace zk
