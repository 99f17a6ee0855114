#include "platform/line_damage.h"

#include <algorithm>

namespace zk {

LineGeometry GeometryOf(const ui::Line& line) {
  return {line.x1(), line.y1(), line.x2(), line.y2(), line.borderWidth(), line.borderColor(), line.visible()};
}

PixelRect LineStrip(const LineGeometry& g, double tppX, double tppY) {
  if (!g.visible) return {};
  const int x1 = TwipsToPixels(g.x1, tppX);
  const int x2 = TwipsToPixels(g.x2, tppX);
  const int y1 = TwipsToPixels(g.y1, tppY);
  const int y2 = TwipsToPixels(g.y2, tppY);
  const int pad = std::max(1, g.width) / 2 + 1;
  return {std::min(x1, x2) - pad, std::min(y1, y2) - pad, std::max(x1, x2) + pad + 1,
          std::max(y1, y2) + pad + 1};
}

void LineDamage::reset(const std::vector<const ui::Line*>& lines) {
  painted_.clear();
  dirty_.clear();
  for (const ui::Line* l : lines) painted_[l] = GeometryOf(*l);
}

void LineDamage::noteChange(const ui::Line& line) {
  if (std::find(dirty_.begin(), dirty_.end(), &line) == dirty_.end()) dirty_.push_back(&line);
}

std::vector<PixelRect> LineDamage::takeDamage(double tppX, double tppY, PixelPoint origin) {
  std::vector<PixelRect> rects;
  for (const ui::Line* line : dirty_) {
    const LineGeometry now = GeometryOf(*line);
    LineGeometry& before = painted_[line];
    if (before == now) continue;
    for (const LineGeometry* g : {static_cast<const LineGeometry*>(&before), &now}) {
      PixelRect r = LineStrip(*g, tppX, tppY);
      r = {r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
      if (!r.empty() && std::find(rects.begin(), rects.end(), r) == rects.end()) rects.push_back(r);
    }
    before = now;
  }
  dirty_.clear();
  return rects;
}

}  // namespace zk
