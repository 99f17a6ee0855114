/*
 * Tries eight places round a pixel in order, moves each inside the screen and scores it by the
 * area it covers of labels already placed and by whether its own shape runs through it. Strokes
 * and arcs share one segment test, the arcs as chords. Nothing is kept between calls, so the
 * caller passes in the earlier labels.
 */
#include "overlay/kept_measurements/label_placement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "platform/monitors.h"

namespace zk {

namespace {

std::int64_t OverlapArea(const PixelRect& a, const PixelRect& b) {
  const PixelRect both = Intersection(a, b);
  // Widened before the multiplication, so the product is not cut to an int.
  return both.empty() ? 0 : std::int64_t{both.right - both.left} * (both.bottom - both.top);
}

// Inside the screen where it fits; its top-left corner on the screen's where
// it is larger.
PixelRect MovedInside(PixelRect r, const PixelRect& screen) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  const int left = std::max(screen.left, std::min(r.left, screen.right - w));
  const int top = std::max(screen.top, std::min(r.top, screen.bottom - h));
  return {left, top, left + w, top + h};
}

bool CrossesArc(const PixelRect& r, const ui::SketchArc& arc) {
  // As the polygon the arc's painter would come close to, a side each 10 degrees.
  const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(arc.sweepDegrees) / 10)));
  PixelPoint last{};
  for (int i = 0; i <= steps; ++i) {
    const double degrees = arc.startDegrees + arc.sweepDegrees * i / steps;
    const double radians = degrees * std::numbers::pi / 180;
    // Screen y grows downwards, so the sine is subtracted: 90 degrees lies above the centre.
    const PixelPoint p{arc.centre.x + static_cast<int>(std::lround(arc.radius * std::cos(radians))),
                       arc.centre.y - static_cast<int>(std::lround(arc.radius * std::sin(radians)))};
    if (i > 0 && Crosses(r, last, p)) return true;
    last = p;
  }
  return false;
}

}  // namespace

bool Crosses(const PixelRect& r, PixelPoint a, PixelPoint b) {
  if (r.empty()) return false;
  // The stroke clipped to the rectangle's pixel centres, Liang-Barsky.
  const double x0 = a.x, y0 = a.y, dx = b.x - a.x, dy = b.y - a.y;
  double t0 = 0, t1 = 1;
  // Cuts the stretch t0..t1 of the stroke by one edge: p is the stroke's run towards that edge, q
  // the room from a to it. A negative p enters there and raises t0, a positive one leaves and
  // lowers t1; false once nothing is left.
  const auto clip = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
    return true;
  };
  // Right and bottom are exclusive: a rectangle from 10 to 20 gets the bounds 9.5 and 19.5, so an
  // upright stroke at 19 can cross it and one at 20 cannot.
  const double left = r.left - 0.5, right = r.right - 0.5, top = r.top - 0.5, bottom = r.bottom - 0.5;
  return clip(-dx, x0 - left) && clip(dx, right - x0) && clip(-dy, y0 - top) && clip(dy, bottom - y0);
}

PixelRect PlaceLabel(PixelPoint beside, int width, int height, int gap, const PixelRect& screen,
                     const std::vector<PixelRect>& taken, const std::vector<ui::SketchSegment>& strokes,
                     const std::vector<ui::SketchArc>& arcs) {
  const int x = beside.x, y = beside.y;
  // The extra 1 steps over the pixel itself: with x 100 and gap 4, a label on the right starts at
  // 105 and one on the left ends at 95, four pixels free either way.
  const int right = x + gap + 1, left = x - gap - width, above = y - gap - height, below = y + gap + 1;
  const PixelPoint corners[] = {{right, above},          {right, below},         {left, above},
                                {left, below},           {x - width / 2, above}, {x - width / 2, below},
                                {right, y - height / 2}, {left, y - height / 2}};
  PixelRect best{};
  std::int64_t bestCovered = std::numeric_limits<std::int64_t>::max();
  bool bestCrosses = true;
  for (const PixelPoint& c : corners) {
    const PixelRect r = MovedInside({c.x, c.y, c.x + width, c.y + height}, screen);
    std::int64_t covered = 0;
    for (const PixelRect& t : taken) covered += OverlapArea(r, t);
    const bool crosses =
        std::any_of(strokes.begin(), strokes.end(),
                    [&](const ui::SketchSegment& s) { return Crosses(r, s.a, s.b); }) ||
        std::any_of(arcs.begin(), arcs.end(), [&](const ui::SketchArc& a) { return CrossesArc(r, a); });
    if (covered == 0 && !crosses) return r;
    // Covering a label is worse than crossing its own shape.
    if (covered < bestCovered || (covered == bestCovered && bestCrosses && !crosses)) {
      best = r;
      bestCovered = covered;
      bestCrosses = crosses;
    }
  }
  return best;
}

}  // namespace zk
