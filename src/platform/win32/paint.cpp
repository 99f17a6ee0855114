#include <algorithm>
#include <climits>
#include <vector>

#include "platform/ui/picture_box.h"
#include "platform/win32/errors.h"
#include "platform/win32/gdi.h"
#include "platform/win32/sketch_paint.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {

namespace {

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

void ReleasePaintBuffers(FormWindow& w) {
  w.backBuffer.reset();
  for (const ui::Control* c : w.form.controls())
    if (c->kind() == ui::ControlKind::PictureBox || c->kind() == ui::ControlKind::Sketch)
      if (auto* place = static_cast<WindowlessControl*>(c->peer.get())) {
        place->cells.reset();
        place->plates.reset();
      }
}

RECT Win32Backend::clientRectOf(const ui::Control& c) const {
  const POINT origin = OriginTwips(c);
  const PixelPoint formOrigin = c.form().origin();
  const int left = TwipsToPixels(origin.x, tppX_) - formOrigin.x;
  const int top = TwipsToPixels(origin.y, tppY_) - formOrigin.y;
  return {left, top, left + TwipsToPixels(c.width(), tppX_), top + TwipsToPixels(c.height(), tppY_)};
}

void Win32Backend::invalidateClient(FormWindow& w, const RECT& r) {
  if (IsRectEmpty(&r)) return;
  if (!InvalidateRect(w.hwnd, &r, FALSE)) ReportFailure("InvalidateRect");
  invalidateFramesOver(w, r);
}

void Win32Backend::invalidateFramesOver(FormWindow& w, const RECT& r) {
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
  if (!w.hwnd || (!w.lineDamage.pending() && w.textDamage.empty())) return;
  std::vector<PixelRect> strips = w.lineDamage.takeDamage(tppX_, tppY_, w.form.origin());
  strips.insert(strips.end(), w.textDamage.begin(), w.textDamage.end());
  w.textDamage.clear();
  invalidateRects(w, strips);
}

void Win32Backend::invalidateRects(FormWindow& w, const std::vector<PixelRect>& strips) {
  if (strips.empty()) return;
  // The strips go to the window system as one region: one request, however
  // many strips the lines, text shapes and sketches left and now cover.
  GdiObject<HRGN> region(CreateRectRgn(0, 0, 0, 0));
  for (const PixelRect& r : strips) {
    const GdiObject<HRGN> strip(region ? CreateRectRgn(r.left, r.top, r.right, r.bottom) : nullptr);
    if (!strip || CombineRgn(region.get(), region.get(), strip.get(), RGN_OR) == ERROR) {
      region.reset();
      break;
    }
  }
  if (!region || !InvalidateRgn(w.hwnd, region.get(), FALSE)) {
    if (region) ReportFailure("InvalidateRgn");
    for (const PixelRect& r : strips) invalidateClient(w, RECT{r.left, r.top, r.right, r.bottom});
    return;
  }
  for (const PixelRect& r : strips) invalidateFramesOver(w, RECT{r.left, r.top, r.right, r.bottom});
}

void Win32Backend::flushAllLineDamage() {
  for (FormWindow* w : live_) flushLineDamage(*w);
}

void Win32Backend::refreshWindowless(FormWindow& w, ui::Control& c) {
  auto* place = static_cast<WindowlessControl*>(c.peer.get());
  if (!place) return;
  const RECT now = ShownOnForm(c) ? clientRectOf(c) : RECT{};
  // A text shape follows the pointer: inside a message its plates join the
  // lines' strips, one request for all of them when the handler returns.
  if (c.kind() == ui::ControlKind::TextShape && handlingMessages_ > 0) {
    for (const RECT& r : {place->drawn, now})
      if (!IsRectEmpty(&r)) w.textDamage.push_back({r.left, r.top, r.right, r.bottom});
  } else {
    invalidateClient(w, place->drawn);
    if (!EqualRect(&now, &place->drawn)) invalidateClient(w, now);
  }
  place->drawn = now;
}

void Win32Backend::refreshSketch(FormWindow& w, ui::Control& c) {
  auto* place = static_cast<WindowlessControl*>(c.peer.get());
  if (!place) return;
  std::vector<ui::SketchItem> now =
      ShownOnForm(c) ? static_cast<const ui::Sketch&>(c).items() : std::vector<ui::SketchItem>{};
  const std::vector<PixelRect> damage = ui::SketchDamage(place->sketchShown, now);
  if (place->plates) place->plates->keepOnly(now);
  place->showSketch(std::move(now));
  // Inside a message they join the lines' strips, one request for all.
  if (handlingMessages_ > 0)
    w.textDamage.insert(w.textDamage.end(), damage.begin(), damage.end());
  else
    invalidateRects(w, damage);
}

void Win32Backend::paint(FormWindow& w) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(w.hwnd, &ps);
  if (!dc) {
    ReportFailure("BeginPaint");
    return;
  }
  if (!IsRectEmpty(&ps.rcPaint)) {
    // Only the update region is drawn, not its bounding box: the ruler's two
    // strips span the whole screen between them. The paint's own clipping
    // holds it (in screen pixels), so no question goes to the window system.
    GdiObject<HRGN> region(CreateRectRgn(0, 0, 0, 0));
    POINT origin{};
    if (!region || GetRandomRgn(dc, region.get(), SYSRGN) != 1 || !GetDCOrgEx(dc, &origin) ||
        OffsetRgn(region.get(), -origin.x, -origin.y) == ERROR)
      region.reset();
    drawBuffered(w, dc, ps.rcPaint, POINT{ps.rcPaint.left, ps.rcPaint.top}, region.get());
  }
  EndPaint(w.hwnd, &ps);
}

namespace {

// The rectangles of a region within `within`; all of `within` without a region.
std::vector<RECT> RectsOf(HRGN region, const RECT& within) {
  std::vector<RECT> rects;
  const DWORD size = region ? GetRegionData(region, 0, nullptr) : 0;
  std::vector<BYTE> bytes(size);
  auto* data = reinterpret_cast<RGNDATA*>(bytes.data());
  if (size < sizeof(RGNDATAHEADER) || GetRegionData(region, size, data) != size) {
    rects.push_back(within);
    return rects;
  }
  const auto* r = reinterpret_cast<const RECT*>(data->Buffer);
  for (DWORD i = 0; i < data->rdh.nCount; ++i) {
    RECT part{};
    if (IntersectRect(&part, &r[i], &within)) rects.push_back(part);
  }
  return rects;
}

// Where rectangles lie along one axis: a rectangle's start and end on it,
// and on the other.
struct Axis {
  LONG RECT::*start;
  LONG RECT::*end;
  LONG RECT::*crossStart;
  LONG RECT::*crossEnd;
};
constexpr Axis kDown{&RECT::top, &RECT::bottom, &RECT::left, &RECT::right};
constexpr Axis kAcross{&RECT::left, &RECT::right, &RECT::top, &RECT::bottom};

// Bands of at most `band` pixels along the axis, each starting where the
// first rectangle not yet covered starts (so empty stretches cost nothing)
// and as wide across as the rectangles it meets.
void AddBands(const std::vector<RECT>& rects, const Axis& axis, LONG band, LONG limit,
              std::vector<RECT>& out) {
  LONG from = LONG_MIN;
  for (;;) {
    LONG start = LONG_MAX;
    for (const RECT& r : rects)
      if (r.*axis.end > from) start = std::min(start, std::max(r.*axis.start, from));
    if (start == LONG_MAX) return;
    const LONG end = std::min(start + band, limit);
    RECT piece{};
    piece.*axis.start = start;
    piece.*axis.end = end;
    piece.*axis.crossStart = LONG_MAX;
    piece.*axis.crossEnd = LONG_MIN;
    for (const RECT& r : rects) {
      if (r.*axis.start >= end || r.*axis.end <= start) continue;
      piece.*axis.crossStart = std::min(piece.*axis.crossStart, r.*axis.crossStart);
      piece.*axis.crossEnd = std::max(piece.*axis.crossEnd, r.*axis.crossEnd);
    }
    out.push_back(piece);
    from = end;
  }
}

}  // namespace

void Win32Backend::drawBuffered(FormWindow& w, HDC target, const RECT& area, POINT targetOrigin, HRGN clip) {
  RECT client{};
  GetClientRect(w.hwnd, &client);
  RECT shown{};
  if (!IntersectRect(&shown, &area, &client)) return;
  const LONG width = client.right, height = client.bottom;
  // The pieces drawn one at a time, each through a surface that holds it:
  // the whole of a small window at once.
  struct Piece {
    RECT area;
    DibSurface* surface;
    int cx, cy;
  };
  std::vector<Piece> pieces;
  if (static_cast<long long>(width) * height <= BackBuffer::kMostPixels) {
    pieces.push_back({shown, &w.backBuffer.rows, width, height});
  } else {
    const LONG rows = std::clamp<LONG>(BackBuffer::kMostPixels / width, 1, height);
    const LONG columns = std::clamp<LONG>(BackBuffer::kMostPixels / height, 1, width);
    std::vector<RECT> level, upright;
    for (const RECT& r : RectsOf(clip, shown))
      (r.bottom - r.top > rows && r.right - r.left <= columns ? upright : level).push_back(r);
    std::vector<RECT> areas;
    AddBands(level, kDown, rows, height, areas);
    const size_t levelPieces = areas.size();
    AddBands(upright, kAcross, columns, width, areas);
    for (size_t i = 0; i < areas.size(); ++i) {
      if (i < levelPieces)
        pieces.push_back({areas[i], &w.backBuffer.rows, width, rows});
      else
        pieces.push_back({areas[i], &w.backBuffer.columns, columns, height});
    }
  }
  for (const Piece& piece : pieces) {
    const RECT& r = piece.area;
    HDC memory = piece.surface->prepare(target, piece.cx, piece.cy);
    if (!memory) {
      ReportFailure("CreateDIBSection(back buffer)");
      // Flickers, but shows the right picture.
      POINT old{};
      OffsetViewportOrgEx(target, targetOrigin.x - area.left, targetOrigin.y - area.top, &old);
      drawContent(w, target, shown);
      SetViewportOrgEx(target, old.x, old.y, nullptr);
      return;
    }
    // The surface's top-left pixel is the piece's: drawn in client pixels
    // through the viewport, clipped (in the surface's own pixels) to the
    // piece and the region.
    if (clip && OffsetRgn(clip, -r.left, -r.top) != ERROR) {
      SelectClipRgn(memory, clip);
      OffsetRgn(clip, r.left, r.top);
    } else {
      SelectClipRgn(memory, nullptr);
    }
    SetViewportOrgEx(memory, -r.left, -r.top, nullptr);
    IntersectClipRect(memory, r.left, r.top, r.right, r.bottom);
    drawContent(w, memory, r);
    SetViewportOrgEx(memory, 0, 0, nullptr);
    SelectClipRgn(memory, nullptr);
    if (!BitBlt(target, targetOrigin.x + (r.left - area.left), targetOrigin.y + (r.top - area.top),
                r.right - r.left, r.bottom - r.top, memory, 0, 0, SRCCOPY))
      ReportFailure("BitBlt");
  }
}

void Win32Backend::drawContent(FormWindow& w, HDC dc, const RECT& area) {
  FillRect(dc, &area, brushFor(ResolveColour(w.form.backColor())));
  const double textScale = w.form.textScale();
  const Selection font(dc, fontFor(ui::Font{}, textScale));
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
        const Selection labelFont(dc, fontFor(label.font(), textScale));
        SetTextColor(dc,
                     UsableOnForm(label) ? ResolveColour(label.foreColor()) : GetSysColor(COLOR_GRAYTEXT));
        const std::wstring text = Widen(label.caption());
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
                  AlignmentFlag(label.alignment()) | DT_WORDBREAK);
        break;
      }
      case ui::ControlKind::Line:
        drawLine(dc, static_cast<const ui::Line&>(*c), w.form.origin(), area);
        break;
      case ui::ControlKind::PictureBox:
        drawPictureBox(dc, static_cast<const ui::PictureBox&>(*c), area);
        break;
      default:
        break;
    }
  }
  // Drawn measurements lie over the lines and under the live texts.
  for (const ui::Control* c : w.form.controls())
    if (c->kind() == ui::ControlKind::Sketch && ShownOnForm(*c)) {
      auto* place = static_cast<WindowlessControl*>(c->peer.get());
      if (place && !place->plates) place->plates = std::make_unique<PlateCache>();
      // Shown, it holds what the window shows: the items and their bounds.
      PaintSketch(*this, dc, place ? place->sketchShown : static_cast<const ui::Sketch&>(*c).items(),
                  POINT{0, 0}, area, place ? place->plates.get() : nullptr,
                  place ? &place->sketchBounds : nullptr);
    }
  // Above everything else: a text on the screen reads over the lines it names.
  for (const ui::Control* c : w.form.controls())
    if (c->kind() == ui::ControlKind::TextShape && ShownOnForm(*c))
      drawTextShape(dc, static_cast<const ui::TextShape&>(*c), area);
}

ui::TextExtent Win32Backend::textExtent(const std::string& text) {
  if (!measureDc_) measureDc_ = std::make_unique<MemoryDc>(nullptr);
  HDC dc = measureDc_->get();
  if (!dc) return {};
  const Selection font(dc, uiFont());
  const std::wstring wide = Widen(text);
  RECT r{};
  if (!DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &r, kPlateTextFormat | DT_CALCRECT))
    return {};
  return {r.right - r.left, r.bottom - r.top};
}

// The form's font, the user-interface font at its text scale, is selected already.
void Win32Backend::drawTextShape(HDC dc, const ui::TextShape& shape, const RECT& area) {
  const RECT r = clientRectOf(shape);
  RECT overlap{};
  if (!IntersectRect(&overlap, &r, &area)) return;
  DrawPlate(dc, r, brushFor(ResolveColour(shape.plateColor())), TwipsToPixels(shape.insetTwips(), tppX_),
            TwipsToPixels(shape.insetTwips(), tppY_), ResolveColour(shape.foreColor()), shape.text());
}

void Win32Backend::drawLine(HDC dc, const ui::Line& line, PixelPoint origin, const RECT& area) {
  drawLinePixels(dc, TwipsToPixels(line.x1(), tppX_) - origin.x, TwipsToPixels(line.y1(), tppY_) - origin.y,
                 TwipsToPixels(line.x2(), tppX_) - origin.x, TwipsToPixels(line.y2(), tppY_) - origin.y,
                 line.borderWidth(), ResolveColour(line.borderColor()), area);
}

void Win32Backend::drawLinePixels(HDC dc, int x1, int y1, int x2, int y2, int penWidth, COLORREF colour,
                                  const RECT& area) {
  const int width = std::max(1, penWidth);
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

namespace zk::win32 {

// The part of the picture that shows is copied pixel for pixel into a small
// DIB kept with the box, the lines are drawn on it as the overlay draws them
// on the screen, and the whole is stretched by whole cells: each picture
// pixel becomes one cell.
void Win32Backend::drawPictureBox(HDC dc, const ui::PictureBox& box, const RECT& area) {
  const RECT r = clientRectOf(box);
  RECT overlap{};
  if (!IntersectRect(&overlap, &r, &area)) return;
  const ui::PictureBoxView& view = box.view();
  const ui::PictureBoxCells cells = ui::CellsOf(view, r.right - r.left, r.bottom - r.top);
  const ui::CellAxis &across = cells.x, &down = cells.y;
  const int countX = across.count(), countY = down.count();
  if (countX <= 0 || countY <= 0) return;
  const PixelPoint first = cells.first();

  // The cells' surface serves paint after paint: its size changes with the zoom only.
  auto* place = static_cast<WindowlessControl*>(box.peer.get());
  DibSurface spare;
  DibSurface& surface = place ? place->cells : spare;
  HDC memory = surface.prepare(dc, countX, countY);
  if (!memory) {
    ReportFailure("CreateDIBSection(picture box)");
    return;
  }
  // The lines of the last paint are on it.
  GdiFlush();
  const PictureView picture = box.picture() ? box.picture()->view() : PictureView();
  // The surface's rows are the 32-bit pixels a picture holds.
  ui::CopyShownPixels(cells, picture, PixelOfColour(ResolveColour(box.outsideColour())),
                      reinterpret_cast<ScreenPixel*>(surface.bits()));
  if (!view.lines.empty()) {
    SetViewportOrgEx(memory, -first.x, -first.y, nullptr);
    const RECT shown{first.x, first.y, first.x + countX, first.y + countY};
    for (const ui::PictureLine& line : view.lines)
      drawLinePixels(memory, line.x1, line.y1, line.x2, line.y2, line.width, ResolveColour(line.colour),
                     shown);
    SetViewportOrgEx(memory, 0, 0, nullptr);
  }
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
  SetStretchBltMode(dc, COLORONCOLOR);
  if (!StretchBlt(dc, r.left + across.cellStart(across.firstOffset()),
                  r.top + down.cellStart(down.firstOffset()), countX * across.cell, countY * down.cell,
                  memory, 0, 0, countX, countY, SRCCOPY))
    ReportFailure("StretchBlt(picture box)");
  if (view.grid) {
    HBRUSH grid = brushFor(ResolveColour(box.gridColour()));
    for (int offset = across.firstOffset(); offset <= across.lastOffset(); ++offset) {
      const int x = r.left + across.cellStart(offset);
      const RECT line{x, r.top, x + 1, r.bottom};
      FillRect(dc, &line, grid);
    }
    for (int offset = down.firstOffset(); offset <= down.lastOffset(); ++offset) {
      const int y = r.top + down.cellStart(offset);
      const RECT line{r.left, y, r.right, y + 1};
      FillRect(dc, &line, grid);
    }
  }
  if (view.sourceOutline) {
    // Around what shows of the cell's colour: over its grid lines, or just outside it.
    const int inset = view.grid ? 1 : 0;
    const RECT frame{r.left + across.cellStart(0) + inset - 1, r.top + down.cellStart(0) + inset - 1,
                     r.left + across.cellEnd(0) + 1, r.top + down.cellEnd(0) + 1};
    FrameRect(dc, &frame, brushFor(ResolveColour(*view.sourceOutline)));
  }
  RestoreDC(dc, saved);
}

}  // namespace zk::win32
