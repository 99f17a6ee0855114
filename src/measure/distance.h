#pragma once

namespace zk {

class App;

enum class DistanceKind { Straight, Horizontal, Vertical };

// Distance between markers 0 and 1 in all five units, shown in the result
// window with the unit of Settings.unitIndex made current.
void MeasureDistance(App& app, DistanceKind kind);

// mnuDistance2p, mnuDistanceX, mnuDistanceY.
void WireDistanceCommands(App& app);

}  // namespace zk
