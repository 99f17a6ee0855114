#include "platform/win32/sketch_paint.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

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

// The plate's font: the user-interface font at 96 dpi times its scale.
HFONT FontOf(Win32Backend& backend, const ui::SketchPlate& p) {
  const double scale = p.textScale > 0 && std::isfinite(p.textScale) ? p.textScale : 1.0;
  return backend.uiFontAtDpi(static_cast<int>(std::lround(96.0 * scale)));
}

// Two plates whose pixels are the same, wherever they lie.
bool SamePicture(const ui::SketchPlate& a, const ui::SketchPlate& b) {
  return a.text == b.text && a.foreColor == b.foreColor && a.plateColor == b.plateColor &&
         a.insetPixels == b.insetPixels && a.textScale == b.textScale &&
         a.bounds.right - a.bounds.left == b.bounds.right - b.bounds.left &&
         a.bounds.bottom - a.bounds.top == b.bounds.bottom - b.bounds.top;
}

long long AreaOf(const ui::SketchPlate& p) {
  return static_cast<long long>(p.bounds.right - p.bounds.left) * (p.bounds.bottom - p.bounds.top);
}

}  // namespace

struct PlateCache::Slot {
  int id = 0;
  std::size_t index = 0;
  ui::SketchPlate plate;
  std::size_t page = 0;
  POINT at{};
};

// A page fills shelf by shelf, from the top: a shelf as high as its
// highest plate, plates side by side along it.
struct PlateCache::Page {
  std::unique_ptr<DibSurface> surface = std::make_unique<DibSurface>();
  int shelfTop = 0, shelfHeight = 0, shelfRight = 0;
};

PlateCache::PlateCache() = default;
PlateCache::~PlateCache() = default;

void PlateCache::clear() {
  slots_.clear();
  pages_.clear();
  deadPixels_ = 0;
}

bool PlateCache::place(HDC compatibleWith, int width, int height, Slot& slot) {
  if (width > kPageWidth || height > kPageHeight) return false;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!pages_.empty()) {
      Page& page = pages_.back();
      if (page.shelfRight + width > kPageWidth) {
        page.shelfTop += page.shelfHeight;
        page.shelfHeight = page.shelfRight = 0;
      }
      if (page.shelfTop + height <= kPageHeight) {
        slot.page = pages_.size() - 1;
        slot.at = POINT{page.shelfRight, page.shelfTop};
        page.shelfRight += width;
        page.shelfHeight = std::max(page.shelfHeight, height);
        return true;
      }
    }
    if (pages_.size() == static_cast<std::size_t>(kPages)) {
      // Full: start again when at least half of it is plates that went,
      // else the rest is drawn as it comes.
      if (deadPixels_ * 2 < static_cast<long long>(kPages) * kPageWidth * kPageHeight) return false;
      clear();
    }
    Page page;
    if (!page.surface->prepare(compatibleWith, kPageWidth, kPageHeight)) {
      ReportFailure("CreateDIBSection(plates)");
      return false;
    }
    pages_.push_back(std::move(page));
  }
  return false;
}

std::vector<PlateCache::Slot>::iterator PlateCache::find(int id, std::size_t index) {
  return std::lower_bound(slots_.begin(), slots_.end(), std::make_pair(id, index),
                          [](const Slot& s, const std::pair<int, std::size_t>& key) {
                            return std::make_pair(s.id, s.index) < key;
                          });
}

bool PlateCache::copy(Win32Backend& backend, HDC dc, int id, std::size_t index,
                      const ui::SketchPlate& plate) {
  const int width = plate.bounds.right - plate.bounds.left, height = plate.bounds.bottom - plate.bounds.top;
  if (width <= 0 || height <= 0) return true;
  auto it = find(id, index);
  const bool held = it != slots_.end() && it->id == id && it->index == index;
  if (!held || !SamePicture(it->plate, plate)) {
    if (held) {
      deadPixels_ += AreaOf(it->plate);
      slots_.erase(it);
    }
    Slot slot{id, index, plate, 0, {}};
    if (!place(dc, width, height, slot)) return false;
    HDC page = pages_[slot.page].surface->dc();
    const RECT r{slot.at.x, slot.at.y, slot.at.x + width, slot.at.y + height};
    const Selection font(page, FontOf(backend, plate));
    DrawPlate(page, r, backend.brushFor(ResolveColour(plate.plateColor)), plate.insetPixels,
              plate.insetPixels, ResolveColour(plate.foreColor), plate.text);
    ++drawn_;
    // Placing it may have started the cache again.
    it = slots_.insert(find(id, index), std::move(slot));
  }
  if (!BitBlt(dc, plate.bounds.left, plate.bounds.top, width, height, pages_[it->page].surface->dc(),
              it->at.x, it->at.y, SRCCOPY))
    ReportFailure("BitBlt(plate)");
  return true;
}

void PlateCache::keepOnly(const std::vector<ui::SketchItem>& items) {
  std::vector<int> ids;
  ids.reserve(items.size());
  for (const ui::SketchItem& item : items) ids.push_back(item.id);
  std::sort(ids.begin(), ids.end());
  std::erase_if(slots_, [&](const Slot& s) {
    if (std::binary_search(ids.begin(), ids.end(), s.id)) return false;
    deadPixels_ += AreaOf(s.plate);
    return true;
  });
  if (slots_.empty()) clear();
}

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
                 const RECT& clip, PlateCache* plates, const std::vector<PixelRect>* bounds) {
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
  // Selecting a font costs the font engine a look-up: once for each font
  // a paint needs, the dc's own put back with the rest of its state.
  HFONT selected = nullptr;
  if (bounds && bounds->size() != items.size()) bounds = nullptr;
  for (std::size_t n = 0; n < items.size(); ++n) {
    const ui::SketchItem& item = items[n];
    const RECT all = RectOf(bounds ? (*bounds)[n] : ui::BoundsOf(item));
    RECT meet{};
    if (!IntersectRect(&meet, &all, &within)) continue;
    // A strip the ruler left crosses few of an item's strokes.
    for (const ui::SketchSegment& s : item.segments) {
      const RECT stroke = RectOf(ui::BoundsOf(s));
      if (IntersectRect(&meet, &stroke, &within)) DrawSegment(dc, s);
    }
    for (const ui::SketchArc& a : item.arcs) DrawArc(dc, a);
    for (std::size_t i = 0; i < item.plates.size(); ++i) {
      const ui::SketchPlate& p = item.plates[i];
      const RECT plate = RectOf(p.bounds);
      if (!IntersectRect(&meet, &plate, &within)) continue;
      if (plates && plates->copy(backend, dc, item.id, i, p)) continue;
      HFONT font = FontOf(backend, p);
      if (font != selected) {
        SelectObject(dc, font);
        selected = font;
      }
      DrawPlate(dc, plate, backend.brushFor(ResolveColour(p.plateColor)), p.insetPixels, p.insetPixels,
                ResolveColour(p.foreColor), p.text);
    }
  }
  RestoreDC(dc, saved);
}

}  // namespace zk::win32
