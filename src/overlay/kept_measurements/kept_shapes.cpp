#include "overlay/kept_measurements/kept_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zk {

namespace {

int Round(double v) { return static_cast<int>(std::lround(v)); }

PixelPoint Middle(PixelPoint a, PixelPoint b) { return {Round((a.x + b.x) / 2.0), Round((a.y + b.y) / 2.0)}; }

struct Builder {
  KeptShape shape;
  ui::Colour colour;
  void line(PixelPoint a, PixelPoint b) { shape.segments.push_back({a, b, 1, colour}); }
  void upright(PixelPoint at, int half) { line({at.x, at.y - half}, {at.x, at.y + half}); }
  void level(PixelPoint at, int half) { line({at.x - half, at.y}, {at.x + half, at.y}); }
};

// A tick across the line a-b at `at`; upright for a line of no length.
void TickAcross(Builder& b, PixelPoint at, PixelPoint from, PixelPoint to, int half) {
  const double dx = to.x - from.x, dy = to.y - from.y;
  const double length = std::hypot(dx, dy);
  if (length == 0) {
    b.upright(at, half);
    return;
  }
  const int nx = Round(-dy / length * half), ny = Round(dx / length * half);
  b.line({at.x - nx, at.y - ny}, {at.x + nx, at.y + ny});
}

void Straight(Builder& b, PixelPoint p0, PixelPoint p1, const KeptShapeSizes& sizes) {
  b.line(p0, p1);
  TickAcross(b, p0, p0, p1, sizes.tick);
  TickAcross(b, p1, p0, p1, sizes.tick);
  b.shape.labelBeside = Middle(p0, p1);
}

void AlongX(Builder& b, PixelPoint p0, PixelPoint p1, const KeptShapeSizes& sizes) {
  const PixelPoint end{p1.x, p0.y};
  b.line(p0, end);
  b.upright(p0, sizes.tick);
  b.upright(end, sizes.tick);
  b.shape.labelBeside = Middle(p0, end);
}

void AlongY(Builder& b, PixelPoint p0, PixelPoint p1, const KeptShapeSizes& sizes) {
  const PixelPoint end{p0.x, p1.y};
  b.line(p0, end);
  b.level(p0, sizes.tick);
  b.level(end, sizes.tick);
  b.shape.labelBeside = Middle(p0, end);
}

// The angle reads from the horizontal counter-clockwise to the line, 0 to
// 180: from its lower end the line rises, at that many degrees.
void Angle(Builder& b, PixelPoint p0, PixelPoint p1, const KeptShapeSizes& sizes) {
  const bool p0Lower = p0.y != p1.y ? p0.y > p1.y : p0.x > p1.x;
  const PixelPoint from = p0Lower ? p0 : p1, to = p0Lower ? p1 : p0;
  b.line(p0, p1);
  const double degrees = std::atan2(from.y - to.y, to.x - from.x) * 180 / std::numbers::pi;
  const int radius = std::min(sizes.arc, Round(std::hypot(to.x - from.x, to.y - from.y)));
  if (radius > 0) {
    b.line(from, {from.x + radius + sizes.tick, from.y});
    b.shape.arcs.push_back({from, radius, 0, degrees, 1, b.colour});
  }
  b.shape.labelBeside = Middle(p0, p1);
}

void Circle(Builder& b, PixelPoint p0, PixelPoint p1, PixelPoint p2, const KeptShapeSizes& sizes) {
  // The centre of the circle through three points not in line.
  const double ax = p0.x, ay = p0.y, bx = p1.x, by = p1.y, cx = p2.x, cy = p2.y;
  const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
  const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  const double ux = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d;
  const double uy = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d;
  const double r = std::hypot(ax - ux, ay - uy);
  const PixelPoint centre{Round(ux), Round(uy)};
  b.shape.arcs.push_back({centre, Round(r), 0, 360, 1, b.colour});
  b.level(centre, sizes.centre);
  b.upright(centre, sizes.centre);
  b.line(centre, p0);
  // Its upper right, where the circle is clear of the radius more often than not.
  b.shape.labelBeside = {Round(ux + r * std::numbers::sqrt2 / 2), Round(uy - r * std::numbers::sqrt2 / 2)};
}

void Box(Builder& b, PixelPoint p0, PixelPoint p1) {
  const PixelPoint c1{p1.x, p0.y}, c3{p0.x, p1.y};
  b.line(p0, c1);
  b.line(c1, p1);
  b.line(p1, c3);
  b.line(c3, p0);
  b.shape.labelBeside = {std::min(p0.x, p1.x), std::min(p0.y, p1.y)};
}

}  // namespace

KeptShapeSizes KeptShapeSizes::At(double scale) {
  const KeptShapeSizes at96;
  return {Round(at96.tick * scale), Round(at96.arc * scale), Round(at96.centre * scale)};
}

KeptShape ShapeOf(const KeptMeasurement& m, const KeptShapeSizes& sizes, ui::Colour colour) {
  Builder b{{}, colour};
  const std::vector<PixelPoint>& p = m.points;
  if (static_cast<int>(p.size()) != PointsOfKind(m.kind)) return {};
  if (m.kind == "2点間")
    Straight(b, p[0], p[1], sizes);
  else if (m.kind == "X座標")
    AlongX(b, p[0], p[1], sizes);
  else if (m.kind == "Y座標")
    AlongY(b, p[0], p[1], sizes);
  else if (m.kind == "角度")
    Angle(b, p[0], p[1], sizes);
  else if (m.kind == "半径")
    Circle(b, p[0], p[1], p[2], sizes);
  else if (m.kind == "矩形")
    Box(b, p[0], p[1]);
  return b.shape;
}

}  // namespace zk
