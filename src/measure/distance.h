#pragma once

namespace zk {

class App;

enum class DistanceKind { Straight, Horizontal, Vertical };

// Distance between markers 0 and 1 in all five units, shown in the result
// window with the unit of Settings.unitIndex made current.
void MeasureDistance(App& app, DistanceKind kind);

// The straight distance between markers 0 and 1 in mm as the program reads
// it with no correction (factor 1): what a known length is compared with.
float UncorrectedStraightMillimetres(const App& app);

// mnuDistance2p, mnuDistanceX, mnuDistanceY.
void WireDistanceCommands(App& app);

}  // namespace zk
