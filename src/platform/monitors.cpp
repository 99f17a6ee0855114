#include "platform/monitors.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace zk {

double TwipsPerPixelOf(const Monitor& monitor) { return 1440.0 / (monitor.dpi > 0 ? monitor.dpi : 96); }

bool Contains(const PixelRect& rect, PixelPoint p) {
  return p.x >= rect.left && p.x < rect.right && p.y >= rect.top && p.y < rect.bottom;
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
  if (a.empty()) return b.empty() ? PixelRect{} : b;
  if (b.empty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

PixelRect Moved(const PixelRect& r, PixelPoint by) {
  return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

PixelRect BoundsOf(const std::vector<PixelRect>& rects) {
  PixelRect all;
  for (const PixelRect& r : rects) all = Union(all, r);
  return all;
}

PixelPoint NearestPixelIn(const PixelRect& rect, PixelPoint p) {
  return {std::clamp(p.x, rect.left, rect.right - 1), std::clamp(p.y, rect.top, rect.bottom - 1)};
}

const Monitor* PrimaryMonitor(const MonitorList& monitors) {
  for (const Monitor& m : monitors)
    if (m.primary) return &m;
  return monitors.empty() ? nullptr : &monitors.front();
}

const Monitor* MonitorAt(const MonitorList& monitors, PixelPoint p) {
  for (const Monitor& m : monitors)
    if (Contains(m.bounds, p)) return &m;
  return nullptr;
}

const Monitor* NearestMonitor(const MonitorList& monitors, PixelPoint p) {
  const Monitor* nearest = nullptr;
  std::int64_t best = std::numeric_limits<std::int64_t>::max();
  for (const Monitor& m : monitors) {
    if (m.bounds.empty()) continue;
    const PixelPoint q = NearestPixelIn(m.bounds, p);
    const std::int64_t dx = static_cast<std::int64_t>(q.x) - p.x;
    const std::int64_t dy = static_cast<std::int64_t>(q.y) - p.y;
    const std::int64_t d = dx * dx + dy * dy;
    if (d < best) {
      best = d;
      nearest = &m;
    }
  }
  return nearest;
}

}  // namespace zk
