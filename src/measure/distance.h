#pragma once

#include <string>
#include <vector>

#include "program/markers.h"

namespace zk {

class App;

// Distance between markers 0 and 1 in all five units, shown in the result
// window with the unit of Settings.unitIndex made current.
void MeasureDistance(App& app, DistanceKind kind);

// What a distance command lists for two points: the five entries in the
// unit table's order (then DIP's while logical pixels are listed), the
// Pixel reading they were formatted from, and whether the points lie on
// monitors of different DPI or factors.
struct DistanceRows {
  std::vector<std::string> entries;
  float pixels = 0;
  bool acrossDpi = false;
  bool acrossFactors = false;
};
DistanceRows DistanceRowsOf(const App& app, TwipPoint p0, TwipPoint p1, DistanceKind kind);

// The entry that measurement would make current for markers 0 and 1 on
// these points, "" when the unit has none: what the overlay shows before
// the markers are there.
std::string DistanceEntry(const App& app, TwipPoint p0, TwipPoint p1, DistanceKind kind);
// What a reading of the user's unit between the two points must say beside
// it: the note of a reading across monitors of different DPI, else "".
std::string DistanceNote(const App& app, TwipPoint p0, TwipPoint p1);

// The straight distance between markers 0 and 1 in mm as the program reads
// it with no correction (factor 1): what a known length is compared with.
float UncorrectedStraightMillimetres(const App& app);
// What that reading must say beside it: across DPI or factors, whose
// monitor it was read on (and whose factor a known length sets), else "".
std::string StraightMillimetresNote(const App& app);

// mnuDistance2p, mnuDistanceX, mnuDistanceY.
void WireDistanceCommands(App& app);

}  // namespace zk
