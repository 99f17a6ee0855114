#pragma once

#include <unordered_map>
#include <vector>

#include "platform/twips.h"
#include "platform/ui/controls.h"

namespace zk {

// What of a line shows on screen.
struct LineGeometry {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int width = 1;
  ui::Colour colour = 0;
  bool visible = false;
  friend bool operator==(const LineGeometry&, const LineGeometry&) = default;
};

LineGeometry GeometryOf(const ui::Line& line);

// The pixels a line covers (its bounding box widened by the pen), empty
// when the line is hidden.
PixelRect LineStrip(const LineGeometry& g, double twipsPerPixelX, double twipsPerPixelY);

// Collects which screen strips must be repainted. Changes are coalesced
// until takeDamage(), so a marker moved by several property writes yields
// just the strip it left and the strip it now covers.
class LineDamage {
 public:
  // Everything is taken as painted in its current state.
  void reset(const std::vector<const ui::Line*>& lines);
  void noteChange(const ui::Line& line);
  bool pending() const { return !dirty_.empty(); }
  // In client pixels: the lines' pixels less the form's origin.
  std::vector<PixelRect> takeDamage(double twipsPerPixelX, double twipsPerPixelY, PixelPoint origin = {});

 private:
  std::unordered_map<const ui::Line*, LineGeometry> painted_;
  std::vector<const ui::Line*> dirty_;
};

}  // namespace zk
