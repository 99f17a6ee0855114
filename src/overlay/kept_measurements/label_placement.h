#pragma once

#include <vector>

#include "platform/twips.h"
#include "platform/ui/sketch.h"

namespace zk {

// Where a label of this size goes beside `beside`, `gap` pixels off it:
// the first of the places round it (above right, below right, above left,
// below left, above, below, right, left), each moved inside `screen`, that
// covers no label `taken` and crosses no stroke of its own shape; failing
// that the first that covers no label; failing that the one that covers
// the least of them.
PixelRect PlaceLabel(PixelPoint beside, int width, int height, int gap, const PixelRect& screen,
                     const std::vector<PixelRect>& taken, const std::vector<ui::SketchSegment>& strokes,
                     const std::vector<ui::SketchArc>& arcs);

// Whether the stroke from a to b (both ends drawn) passes over a pixel of r.
bool Crosses(const PixelRect& r, PixelPoint a, PixelPoint b);

}  // namespace zk
