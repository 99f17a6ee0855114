#pragma once

#include <optional>

#include "platform/picture.h"
#include "platform/services.h"

namespace zk {

// How an edge is found: a step of more than `tolerance` between neighbouring
// pixels, looked for at most `radius` pixels from the click on each side.
struct SnapOptions {
  static constexpr int kDefaultTolerance = 32;
  static constexpr int kDefaultRadius = 8;
  int tolerance = kDefaultTolerance;
  int radius = kDefaultRadius;
};

// The pixel a click at `click` snaps to on the picture, each axis on its own
// (x along the clicked row, y along the clicked column):
//  - a clicked pixel that differs by more than the tolerance from either of
//    its neighbours on the axis lies on an edge already and keeps its place;
//  - otherwise the first pixel, scanning outward up to the radius, that
//    differs by more than the tolerance from the pixel before it is that
//    side's candidate; the nearer one wins, a tie goes to the smaller
//    coordinate; with none the coordinate stays.
// Pixels on no tile of the picture are never candidates, and a side's scan
// ends at the first of them; across the seam of two tiles it reads on as on
// one screen. Reads at most 2R + 1 pixels an axis and allocates nothing. A
// click outside the picture stays.
PixelPoint SnapToEdges(const PictureView& picture, PixelPoint click, const SnapOptions& options);

// The pixel a left click places its marker or line end on: the snapped one
// while snapping is on and a picture is there, the clicked one with the Alt
// key held (shift bit 4, as mouse events carry it) or without a picture.
PixelPoint PlacementPixel(const PictureView& picture, PixelPoint click, bool snapping, int shift,
                          const SnapOptions& options);

// Where a trace from a pixel stops on one side: on the first pixel that
// differs by more than the tolerance from its neighbour towards the start
// (the pixel a snapped click picks for that edge), or on the picture's last
// pixel that way when there is none (the next lies on no screen).
struct GapEnd {
  int at = 0;
  bool screenEdge = false;  // no edge before the picture's edge
  friend bool operator==(const GapEnd&, const GapEnd&) = default;
};

// The gap around a pixel: its row traced left and right, its column up and down.
struct GapSpans {
  GapEnd left, right, top, bottom;
  friend bool operator==(const GapSpans&, const GapSpans&) = default;
};

// Traces from `from` outward in the four directions with the snap rule's
// edge. Reads the start pixel once and each pixel up to and including an
// end once: 1 + (right - left) + (bottom - top) reads; allocates nothing.
// nullopt for a pixel outside the picture.
std::optional<GapSpans> TraceGap(const PictureView& picture, PixelPoint from, int tolerance);

}  // namespace zk
