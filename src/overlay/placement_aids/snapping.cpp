#include "overlay/placement_aids/snapping.h"

#include "platform/ui/control.h"

namespace zk {

namespace {

// One axis of the picture through the click: pixel i of the row (or column).
// A pixel on no screen is no neighbour: the axis ends there. The click's own
// tile is read straight; another one beyond a seam by a search.
struct Axis {
  const PictureView& picture;
  PixelPoint click;
  bool horizontal;
  PictureView::Line line;

  Axis(const PictureView& p, PixelPoint c, bool h)
      : picture(p), click(c), horizontal(h), line(p.lineThrough(c.x, c.y, h)) {}
  PixelPoint pixel(int i) const { return horizontal ? PixelPoint{i, click.y} : PixelPoint{click.x, i}; }
  bool has(int i) const {
    if (line.holds(i)) return true;
    const PixelPoint p = pixel(i);
    return picture.contains(p.x, p.y);
  }
  int clicked() const { return horizontal ? click.x : click.y; }
  ScreenPixel at(int i) const {
    if (line.holds(i)) return picture.at(line, i);
    const PixelPoint p = pixel(i);
    return picture.at(p.x, p.y);
  }
};

bool Differs(ScreenPixel a, ScreenPixel b, int tolerance) { return ColourDifference(a, b) > tolerance; }

int SnapAxis(const Axis& axis, const SnapOptions& options) {
  const int c = axis.clicked();
  const int t = options.tolerance;
  const ScreenPixel here = axis.at(c);

  // On an edge already. A pixel at the picture's edge has one neighbour only.
  bool hasBefore = axis.has(c - 1), hasAfter = axis.has(c + 1);
  const ScreenPixel before = hasBefore ? axis.at(c - 1) : here;
  const ScreenPixel after = hasAfter ? axis.at(c + 1) : here;
  if ((hasBefore && Differs(here, before, t)) || (hasAfter && Differs(here, after, t))) return c;

  // Outward, both sides at each distance, the smaller coordinate first so
  // that it wins a tie. The pixel before each step is the one read last.
  ScreenPixel lastBefore = before, lastAfter = after;
  for (int d = 2; d <= options.radius; ++d) {
    const int left = c - d, right = c + d;
    if (hasBefore && (hasBefore = axis.has(left))) {
      const ScreenPixel p = axis.at(left);
      if (Differs(p, lastBefore, t)) return left;
      lastBefore = p;
    }
    if (hasAfter && (hasAfter = axis.has(right))) {
      const ScreenPixel p = axis.at(right);
      if (Differs(p, lastAfter, t)) return right;
      lastAfter = p;
    }
  }
  return c;
}

// From the clicked pixel (of colour `here`) one pixel at a time in `step`'s direction.
GapEnd TraceAxis(const Axis& axis, ScreenPixel here, int step, int tolerance) {
  ScreenPixel before = here;
  int i = axis.clicked();
  for (; axis.has(i + step);) {
    i += step;
    const ScreenPixel p = axis.at(i);
    if (Differs(p, before, tolerance)) return {i, false};
    before = p;
  }
  return {i, true};
}

}  // namespace

std::optional<GapSpans> TraceGap(const PictureView& picture, PixelPoint from, int tolerance) {
  if (!picture.contains(from.x, from.y)) return std::nullopt;
  const ScreenPixel here = picture.at(from.x, from.y);
  const Axis row(picture, from, true), column(picture, from, false);
  return GapSpans{TraceAxis(row, here, -1, tolerance), TraceAxis(row, here, 1, tolerance),
                  TraceAxis(column, here, -1, tolerance), TraceAxis(column, here, 1, tolerance)};
}

PixelPoint SnapToEdges(const PictureView& picture, PixelPoint click, const SnapOptions& options) {
  if (!picture.contains(click.x, click.y)) return click;
  return {SnapAxis(Axis(picture, click, true), options), SnapAxis(Axis(picture, click, false), options)};
}

PixelPoint PlacementPixel(const PictureView& picture, PixelPoint click, bool snapping, int shift,
                          const SnapOptions& options) {
  if (!snapping || (shift & ui::kAltKey) || picture.empty()) return click;
  return SnapToEdges(picture, click, options);
}

}  // namespace zk
