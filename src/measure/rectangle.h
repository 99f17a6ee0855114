#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "program/markers.h"

namespace zk {

class App;

// What the note of a box's proportions starts with; a result never does,
// so the result window tells the note by it and never copies it.
inline constexpr std::string_view kAspectRatioLabel = "縦横比 ";

// The proportions of a box of these pixel sizes, reduced and as the
// decimal width ÷ height to 3 places: "縦横比 16:9 (1.778)". "" when a side
// is 0, which has no ratio.
std::string AspectRatioNote(long width, long height);

// What "2点を対角とする矩形を計測" lists for a box with corners p0 and p1: per
// unit the number "X座標距離を計測" gives for the two points, " × ", and the
// entry "Y座標距離を計測" gives ("200 × 150 [Pixel]"), so the box reads
// exactly as its sides do (DIP too, while logical pixels are listed); then
// its proportions in pixels.
struct RectangleRows {
  std::vector<std::string> rows;  // in the unit table's order, then DIP's
  std::string aspectRatio;        // AspectRatioNote, or ""
  bool acrossDpi = false;
  bool acrossFactors = false;
};
RectangleRows RectangleRowsOf(const App& app, TwipPoint p0, TwipPoint p1);

// The box with markers 0 and 1 at opposite corners, in the result window
// with the unit of Settings.unitIndex made current, and in the history.
void MeasureRectangle(App& app);

// mnuDistanceRect.
void WireRectangleCommand(App& app);

}  // namespace zk
