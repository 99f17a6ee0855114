#include <algorithm>
#include <vector>

#include "platform/win32/errors.h"
#include "platform/win32/gdi.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {

namespace {

// Beyond this many rectangles the update region is drawn as one.
constexpr DWORD kMaxPaintParts = 32;

UINT AlignmentFlag(ui::Alignment a) {
  switch (a) {
    case ui::Alignment::Right:
      return DT_RIGHT;
    case ui::Alignment::Center:
      return DT_CENTER;
    case ui::Alignment::Left:
      break;
  }
  return DT_LEFT;
}

}  // namespace

RECT Win32Backend::clientRectOf(const ui::Control& c) const {
  const POINT origin = OriginTwips(c);
  const int left = TwipsToPixels(origin.x, tppX_);
  const int top = TwipsToPixels(origin.y, tppY_);
  return {left, top, left + TwipsToPixels(c.width(), tppX_), top + TwipsToPixels(c.height(), tppY_)};
}

void Win32Backend::invalidateClient(FormWindow& w, const RECT& r) {
  if (IsRectEmpty(&r)) return;
  if (!InvalidateRect(w.hwnd, &r, FALSE)) ReportFailure("InvalidateRect");
  // The form does not draw under its frames (clipped children); they draw
  // that part themselves when erased.
  for (HWND frame : w.frames) {
    RECT fr{};
    GetWindowRect(frame, &fr);
    MapWindowPoints(nullptr, w.hwnd, reinterpret_cast<POINT*>(&fr), 2);
    RECT overlap{};
    if (!IntersectRect(&overlap, &fr, &r)) continue;
    OffsetRect(&overlap, -fr.left, -fr.top);
    RedrawWindow(frame, &overlap, nullptr, RDW_INVALIDATE | RDW_ERASE);
  }
}

void Win32Backend::flushLineDamage(FormWindow& w) {
  if (!w.hwnd || !w.lineDamage.pending()) return;
  for (const PixelRect& r : w.lineDamage.takeDamage(tppX_, tppY_))
    invalidateClient(w, RECT{r.left, r.top, r.right, r.bottom});
}

void Win32Backend::refreshWindowless(FormWindow& w, ui::Control& c) {
  auto* place = static_cast<WindowlessControl*>(c.peer.get());
  if (!place) return;
  const RECT now = ShownOnForm(c) ? clientRectOf(c) : RECT{};
  invalidateClient(w, place->drawn);
  if (!EqualRect(&now, &place->drawn)) invalidateClient(w, now);
  place->drawn = now;
}

void Win32Backend::paint(FormWindow& w) {
  // The ruler's two strips span the whole screen between them: drawing
  // their bounding box would redraw everything at every tick.
  std::vector<RECT> parts;
  const GdiObject<HRGN> region(CreateRectRgn(0, 0, 0, 0));
  if (region && GetUpdateRgn(w.hwnd, region.get(), FALSE) == COMPLEXREGION) {
    const DWORD size = GetRegionData(region.get(), 0, nullptr);
    std::vector<unsigned char> buffer(size);
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    if (size && GetRegionData(region.get(), size, data) == size && data->rdh.nCount <= kMaxPaintParts) {
      const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
      parts.assign(rects, rects + data->rdh.nCount);
    }
  }

  PAINTSTRUCT ps;
  HDC dc = BeginPaint(w.hwnd, &ps);
  if (!dc) {
    ReportFailure("BeginPaint");
    return;
  }
  if (parts.empty() && !IsRectEmpty(&ps.rcPaint)) parts.push_back(ps.rcPaint);
  for (const RECT& r : parts) drawBuffered(w, dc, r, POINT{r.left, r.top});
  EndPaint(w.hwnd, &ps);
}

void Win32Backend::drawBuffered(FormWindow& w, HDC target, const RECT& area, POINT targetOrigin) {
  const int cx = area.right - area.left;
  const int cy = area.bottom - area.top;
  const MemoryDc memory(target);
  const GdiObject<HBITMAP> bitmap(memory ? CreateCompatibleBitmap(target, cx, cy) : nullptr);
  if (!bitmap) {
    ReportFailure("CreateCompatibleBitmap");
    // Flickers, but shows the right picture.
    POINT old{};
    OffsetViewportOrgEx(target, targetOrigin.x - area.left, targetOrigin.y - area.top, &old);
    drawContent(w, target, area);
    SetViewportOrgEx(target, old.x, old.y, nullptr);
    return;
  }
  const Selection selected(memory.get(), bitmap.get());
  SetViewportOrgEx(memory.get(), -area.left, -area.top, nullptr);
  drawContent(w, memory.get(), area);
  SetViewportOrgEx(memory.get(), 0, 0, nullptr);
  if (!BitBlt(target, targetOrigin.x, targetOrigin.y, cx, cy, memory.get(), 0, 0, SRCCOPY))
    ReportFailure("BitBlt");
}

void Win32Backend::drawContent(FormWindow& w, HDC dc, const RECT& area) {
  FillRect(dc, &area, brushFor(ResolveColour(w.form.backColor())));
  const Selection font(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  for (const ui::Control* c : w.form.controls()) {
    if (!ShownOnForm(*c)) continue;
    switch (c->kind()) {
      case ui::ControlKind::Shape: {
        const auto& shape = static_cast<const ui::Shape&>(*c);
        const RECT r = clientRectOf(shape);
        RECT overlap{};
        if (!IntersectRect(&overlap, &r, &area)) break;
        const GdiObject<HPEN> pen(shape.borderWidth() > 0 ? CreatePen(PS_INSIDEFRAME, shape.borderWidth(),
                                                                      ResolveColour(shape.borderColor()))
                                                          : nullptr);
        const Selection selectedPen(dc, pen ? static_cast<HGDIOBJ>(pen.get()) : GetStockObject(NULL_PEN));
        const Selection selectedBrush(
            dc, shape.filled() ? static_cast<HGDIOBJ>(brushFor(ResolveColour(shape.fillColor())))
                               : GetStockObject(NULL_BRUSH));
        Rectangle(dc, r.left, r.top, r.right, r.bottom);
        break;
      }
      case ui::ControlKind::Label: {
        const auto& label = static_cast<const ui::Label&>(*c);
        RECT r = clientRectOf(label);
        RECT overlap{};
        if (!IntersectRect(&overlap, &r, &area)) break;
        if (label.opaque()) FillRect(dc, &r, brushFor(ResolveColour(label.backColor())));
        const Selection labelFont(dc, fontFor(label.font()));
        SetTextColor(dc,
                     UsableOnForm(label) ? ResolveColour(label.foreColor()) : GetSysColor(COLOR_GRAYTEXT));
        const std::wstring text = Widen(label.caption());
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
                  AlignmentFlag(label.alignment()) | DT_WORDBREAK);
        break;
      }
      case ui::ControlKind::Line:
        drawLine(dc, static_cast<const ui::Line&>(*c), area);
        break;
      default:
        break;
    }
  }
}

void Win32Backend::drawLine(HDC dc, const ui::Line& line, const RECT& area) {
  const int x1 = TwipsToPixels(line.x1(), tppX_);
  const int y1 = TwipsToPixels(line.y1(), tppY_);
  const int x2 = TwipsToPixels(line.x2(), tppX_);
  const int y2 = TwipsToPixels(line.y2(), tppY_);
  const int width = std::max(1, line.borderWidth());
  const COLORREF colour = ResolveColour(line.borderColor());
  if (x1 == x2 || y1 == y2) {
    // Level and upright lines cover exactly the pixels from end to end,
    // the pen's width centred on them.
    RECT r{};
    if (y1 == y2) {
      r = {std::min(x1, x2), y1 - width / 2, std::max(x1, x2) + 1, y1 - width / 2 + width};
    } else {
      r = {x1 - width / 2, std::min(y1, y2), x1 - width / 2 + width, std::max(y1, y2) + 1};
    }
    RECT overlap{};
    if (IntersectRect(&overlap, &r, &area)) FillRect(dc, &r, brushFor(colour));
    return;
  }
  const RECT bounds{std::min(x1, x2) - width, std::min(y1, y2) - width, std::max(x1, x2) + width + 1,
                    std::max(y1, y2) + width + 1};
  RECT overlap{};
  if (!IntersectRect(&overlap, &bounds, &area)) return;
  LOGBRUSH brush{BS_SOLID, colour, 0};
  const GdiObject<HPEN> pen(width == 1
                                ? CreatePen(PS_SOLID, 1, colour)
                                : ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND,
                                               static_cast<DWORD>(width), &brush, 0, nullptr));
  if (!pen) {
    ReportFailure("CreatePen");
    return;
  }
  const Selection selected(dc, pen.get());
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  if (width == 1) SetPixelV(dc, x2, y2, colour);  // LineTo leaves out the last pixel
}

}  // namespace zk::win32
