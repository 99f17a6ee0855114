#include "platform/ui/sketch.h"

#include <algorithm>

namespace zk::ui {
namespace {

void Grow(PixelRect& r, bool& any, int left, int top, int right, int bottom) {
  if (!any) {
    r = {left, top, right, bottom};
    any = true;
    return;
  }
  r = {std::min(r.left, left), std::min(r.top, top), std::max(r.right, right), std::max(r.bottom, bottom)};
}

}  // namespace

PixelRect BoundsOf(const SketchItem& item) {
  PixelRect r;
  bool any = false;
  for (const SketchSegment& s : item.segments) {
    // A wide pen reaches half its width beyond the stroke on every side.
    const int half = std::max(1, s.width) / 2 + 1;
    Grow(r, any, std::min(s.a.x, s.b.x) - half, std::min(s.a.y, s.b.y) - half, std::max(s.a.x, s.b.x) + half,
         std::max(s.a.y, s.b.y) + half);
  }
  for (const SketchArc& a : item.arcs) {
    const int reach = a.radius + std::max(1, a.width) / 2 + 1;
    Grow(r, any, a.centre.x - reach, a.centre.y - reach, a.centre.x + reach, a.centre.y + reach);
  }
  for (const SketchPlate& p : item.plates) {
    if (!p.bounds.empty()) Grow(r, any, p.bounds.left, p.bounds.top, p.bounds.right, p.bounds.bottom);
  }
  return r;
}

Sketch::Sketch(Form& form, std::string name, int index, Control* container)
    : ControlWith(form, ControlKind::Sketch, std::move(name), index, container) {}

Sketch::~Sketch() = default;

}  // namespace zk::ui
