#pragma once

namespace zk {

class App;

enum class DistanceKind { Straight, Horizontal, Vertical };

// Distance between markers 0 and 1 in all five units, shown in the result
// window with the chosen unit made current.
void MeasureDistance(App& app, DistanceKind kind);

}  // namespace zk
