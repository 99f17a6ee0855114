/*
 * Works out which monitor rectangles the overlay covers for a choice of screens, works them out
 * again after the monitors change, and tells whether a set of rectangles fills its bounding box.
 * After a change only the point standing for the pointer is picked anew; the choosing itself is
 * the same. Nothing is kept between calls.
 */
#include "overlay/overlay_extent.h"

#include <algorithm>

namespace zk {

std::vector<PixelRect> CoveredScreens(const MonitorList& monitors, ScreenChoice choice, PixelPoint pointer) {
  std::vector<PixelRect> covered;
  switch (choice) {
    case ScreenChoice::All:
      for (const Monitor& m : monitors)
        if (!m.bounds.empty()) covered.push_back(m.bounds);
      return covered;
    case ScreenChoice::Pointer:
      if (const Monitor* m = NearestMonitor(monitors, pointer)) covered.push_back(m->bounds);
      return covered;
    case ScreenChoice::Primary:
      break;
  }
  if (const Monitor* m = PrimaryMonitor(monitors)) covered.push_back(m->bounds);
  return covered;
}

std::vector<PixelRect> CoveredScreensAfterChange(const MonitorList& monitors, ScreenChoice choice,
                                                 const std::vector<PixelRect>& before, PixelPoint pointer) {
  const PixelRect was = BoundsOf(before);
  const PixelPoint centre{was.left + (was.right - was.left) / 2, was.top + (was.bottom - was.top) / 2};
  // A monitor that grows from 0..1920 to 0..2560 still holds the old centre x = 960, so it stays
  // covered wherever the pointer is.
  const bool kept = choice == ScreenChoice::Pointer && !was.empty() && MonitorAt(monitors, centre);
  return CoveredScreens(monitors, choice, kept ? centre : pointer);
}

bool FillsBounds(const std::vector<PixelRect>& rects) {
  // Every cell of the grid the rectangles' edges make lies in one of them.
  std::vector<int> xs, ys;
  for (const PixelRect& r : rects) {
    if (r.empty()) continue;
    xs.insert(xs.end(), {r.left, r.right});
    ys.insert(ys.end(), {r.top, r.bottom});
  }
  for (std::vector<int>* edges : {&xs, &ys}) {
    std::sort(edges->begin(), edges->end());
    edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
  }
  for (std::size_t i = 0; i + 1 < xs.size(); ++i)
    for (std::size_t j = 0; j + 1 < ys.size(); ++j)
      if (std::none_of(rects.begin(), rects.end(), [&](const PixelRect& r) {
            // No edge crosses a cell, so its top-left pixel answers for all of it, provided
            // Contains leaves out right and bottom edges.
            return Contains(r, PixelPoint{xs[i], ys[j]});
          }))
        return false;
  return true;
}

}  // namespace zk
