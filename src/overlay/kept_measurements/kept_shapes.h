#pragma once

#include <vector>

#include "platform/twips.h"
#include "platform/ui/sketch.h"
#include "program/kept_measurements.h"

namespace zk {

// What a kept measurement draws, in screen pixels, before its label: the
// strokes and arcs, and the pixel its label goes beside.
struct KeptShape {
  std::vector<ui::SketchSegment> segments;
  std::vector<ui::SketchArc> arcs;
  PixelPoint labelBeside;
};

// The sizes of the shape's small parts (ticks, the angle's arc) in pixels,
// at 96 dpi times `scale`, the DPI over 96 of the monitor it lies on.
struct KeptShapeSizes {
  int tick = 4;    // half a tick's length
  int arc = 24;    // the angle's arc
  int centre = 5;  // half the circle's centre cross
  static KeptShapeSizes At(double scale);
};

// By kind: a straight distance is its line with a tick across each end; an
// X or Y distance the span at the first point's row or column with upright
// or level ticks at both points; an angle its line from the lower end (the
// right one when level), a level line from there and the arc between them;
// a radius the circle through the three points, its centre cross and the
// line to the first point; a rectangle the box of its two corners. Every
// stroke 1 pixel wide in `colour`.
KeptShape ShapeOf(const KeptMeasurement& m, const KeptShapeSizes& sizes, ui::Colour colour);

}  // namespace zk
