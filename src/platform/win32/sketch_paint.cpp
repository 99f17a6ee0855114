#include "platform/win32/sketch_paint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/win32/errors.h"
#include "platform/win32/gdi.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {

namespace {

// How far out the ends of an arc are given to Arc: only their direction
// counts, and the farther, the finer it is.
constexpr double kArcRay = 4096;

RECT RectOf(const PixelRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

// The stock pen and brush whose colour the dc holds: nothing to make or to
// delete for the commonest strokes.
void UseDcPen(HDC dc, COLORREF colour) {
  SelectObject(dc, GetStockObject(DC_PEN));
  SetDCPenColor(dc, colour);
}

void DrawSegment(HDC dc, const ui::SketchSegment& s) {
  const int width = std::max(1, s.width);
  const COLORREF colour = ResolveColour(s.colour);
  if (s.a.x == s.b.x || s.a.y == s.b.y) {
    // The width centred on the stroke, and as much beyond each end.
    const int before = width / 2, after = width - width / 2;
    const RECT r{std::min(s.a.x, s.b.x) - before, std::min(s.a.y, s.b.y) - before,
                 std::max(s.a.x, s.b.x) + after, std::max(s.a.y, s.b.y) + after};
    SetDCBrushColor(dc, colour);
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    return;
  }
  if (width == 1) {
    UseDcPen(dc, colour);
    MoveToEx(dc, s.a.x, s.a.y, nullptr);
    LineTo(dc, s.b.x, s.b.y);
    SetPixelV(dc, s.b.x, s.b.y, colour);  // LineTo leaves out the last pixel
    return;
  }
  const LOGBRUSH brush{BS_SOLID, colour, 0};
  const GdiObject<HPEN> pen(ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_MITER,
                                         static_cast<DWORD>(width), &brush, 0, nullptr));
  if (!pen) {
    ReportFailure("ExtCreatePen(sketch)");
    return;
  }
  const Selection selected(dc, pen.get());
  MoveToEx(dc, s.a.x, s.a.y, nullptr);
  LineTo(dc, s.b.x, s.b.y);
}

POINT OnRay(PixelPoint centre, double degrees) {
  const double radians = degrees * std::numbers::pi / 180.0;
  // The screen's y grows downwards: counter-clockwise is up from the right.
  return POINT{centre.x + static_cast<LONG>(std::lround(kArcRay * std::cos(radians))),
               centre.y - static_cast<LONG>(std::lround(kArcRay * std::sin(radians)))};
}

void DrawArc(HDC dc, const ui::SketchArc& a) {
  if (a.radius <= 0 || a.sweepDegrees == 0 || !std::isfinite(a.sweepDegrees) ||
      !std::isfinite(a.startDegrees))
    return;
  const bool whole = std::abs(a.sweepDegrees) >= 360;
  // A clockwise sweep is the counter-clockwise one from its other end.
  const double from = a.sweepDegrees > 0 ? a.startDegrees : a.startDegrees + a.sweepDegrees;
  const POINT start = OnRay(a.centre, whole ? 0 : from);
  const POINT end = OnRay(a.centre, whole ? 0 : from + std::abs(a.sweepDegrees));
  // Arc draws the whole circle from a point to itself: a sweep too small to
  // part its ends draws nothing.
  if (!whole && start.x == end.x && start.y == end.y) return;
  const int width = std::max(1, a.width);
  const COLORREF colour = ResolveColour(a.colour);
  GdiObject<HPEN> wide;
  if (width == 1) {
    UseDcPen(dc, colour);
  } else {
    wide.reset(CreatePen(PS_SOLID, width, colour));
    if (!wide) {
      ReportFailure("CreatePen(sketch)");
      return;
    }
  }
  const Selection selected(dc, wide.get());
  SetArcDirection(dc, AD_COUNTERCLOCKWISE);
  // The box holds the circle's pixels centre - radius to centre + radius.
  Arc(dc, a.centre.x - a.radius, a.centre.y - a.radius, a.centre.x + a.radius + 1, a.centre.y + a.radius + 1,
      start.x, start.y, end.x, end.y);
}

}  // namespace

void DrawPlate(HDC dc, const RECT& plate, HBRUSH plateBrush, int insetX, int insetY, COLORREF textColour,
               const std::string& text) {
  FillRect(dc, &plate, plateBrush);
  RECT inside = plate;
  InflateRect(&inside, -insetX, -insetY);
  if (IsRectEmpty(&inside)) return;
  SetTextColor(dc, textColour);
  SetBkMode(dc, TRANSPARENT);
  const std::wstring wide = Widen(text);
  // Without DT_NOCLIP the text is cut at the inside of the plate.
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &inside, kPlateTextFormat);
}

void PaintSketch(Win32Backend& backend, HDC dc, const std::vector<ui::SketchItem>& items, POINT offset,
                 const RECT& clip) {
  if (!dc || IsRectEmpty(&clip) || items.empty()) return;
  const int saved = SaveDC(dc);
  if (!saved) {
    ReportFailure("SaveDC(sketch)");
    return;
  }
  IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
  // From here on the dc is addressed in the items' own pixels.
  OffsetViewportOrgEx(dc, offset.x, offset.y, nullptr);
  RECT within = clip;
  OffsetRect(&within, -offset.x, -offset.y);
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  for (const ui::SketchItem& item : items) {
    const RECT bounds = RectOf(ui::BoundsOf(item));
    RECT meet{};
    if (!IntersectRect(&meet, &bounds, &within)) continue;
    for (const ui::SketchSegment& s : item.segments) DrawSegment(dc, s);
    for (const ui::SketchArc& a : item.arcs) DrawArc(dc, a);
    for (const ui::SketchPlate& p : item.plates) {
      const RECT plate = RectOf(p.bounds);
      if (!IntersectRect(&meet, &plate, &within)) continue;
      const double scale = p.textScale > 0 && std::isfinite(p.textScale) ? p.textScale : 1.0;
      const Selection font(dc, backend.uiFontAtDpi(static_cast<int>(std::lround(96.0 * scale))));
      DrawPlate(dc, plate, backend.brushFor(ResolveColour(p.plateColor)), p.insetPixels, p.insetPixels,
                ResolveColour(p.foreColor), p.text);
    }
  }
  RestoreDC(dc, saved);
}

}  // namespace zk::win32
