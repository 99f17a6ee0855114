#include "platform/ui/sketch.h"

#include <algorithm>

#include "platform/monitors.h"

namespace zk::ui {

PixelRect BoundsOf(const SketchSegment& s) {
  // A wide pen reaches half its width beyond the stroke on every side; a
  // slanted one's square ends reach out with their corners, up to the width
  // over the square root of two.
  const int width = std::max(1, s.width);
  const bool slanted = s.a.x != s.b.x && s.a.y != s.b.y;
  const int half = (slanted && width > 1 ? (width * 29 + 40) / 41 : width / 2) + 1;
  return {std::min(s.a.x, s.b.x) - half, std::min(s.a.y, s.b.y) - half, std::max(s.a.x, s.b.x) + half,
          std::max(s.a.y, s.b.y) + half};
}

PixelRect BoundsOf(const SketchItem& item) {
  PixelRect r;
  for (const SketchSegment& s : item.segments) r = Union(r, BoundsOf(s));
  for (const SketchArc& a : item.arcs) {
    const int reach = a.radius + std::max(1, a.width) / 2 + 1;
    r = Union(r, {a.centre.x - reach, a.centre.y - reach, a.centre.x + reach, a.centre.y + reach});
  }
  for (const SketchPlate& p : item.plates) r = Union(r, p.bounds);
  return r;
}

std::vector<PixelRect> SketchDamage(const std::vector<SketchItem>& before,
                                    const std::vector<SketchItem>& after) {
  // Each side's items by id, those of one id in their order.
  auto byId = [](const std::vector<SketchItem>& items) {
    std::vector<const SketchItem*> sorted;
    sorted.reserve(items.size());
    for (const SketchItem& item : items) sorted.push_back(&item);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SketchItem* a, const SketchItem* b) { return a->id < b->id; });
    return sorted;
  };
  const std::vector<const SketchItem*> was = byId(before), is = byId(after);
  std::vector<PixelRect> damage;
  auto add = [&](const SketchItem& item) {
    const PixelRect r = BoundsOf(item);
    if (!r.empty() && (damage.empty() || !(damage.back() == r))) damage.push_back(r);
  };
  std::size_t i = 0, j = 0;
  while (i < was.size() || j < is.size()) {
    if (j == is.size() || (i < was.size() && was[i]->id < is[j]->id)) {
      add(*was[i++]);
    } else if (i == was.size() || is[j]->id < was[i]->id) {
      add(*is[j++]);
    } else {
      if (!(*was[i] == *is[j])) {
        add(*was[i]);
        add(*is[j]);
      }
      ++i;
      ++j;
    }
  }
  return damage;
}

Sketch::Sketch(Form& form, std::string name, int index, Control* container)
    : ControlWith(form, ControlKind::Sketch, std::move(name), index, container) {}

Sketch::~Sketch() = default;

}  // namespace zk::ui
