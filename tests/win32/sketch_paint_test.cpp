/*
 * Paints sketch items (strokes, arcs and text plates) through PaintSketch and checks the result
 * pixel by pixel. The first group of tests draws on off-screen canvases filled with a known back
 * colour, with and without a plate cache, and reads the pixels back as plain 0x00RRGGBB values.
 * The second group hands items to the sketch of a real form window and looks at the stacking of
 * the controls, the window's update region and a change of DPI. Checks on the update region need
 * the window shown and validated first, so that what is found there comes from the change under
 * test.
 */
#include "platform/win32/sketch_paint.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <string>
#include <vector>

#include "canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/sketch.h"
#include "platform/ui/text_shape.h"
#include "win32_fixture.h"

namespace zk::win32 {
namespace {

// The canvases and the form's client area share this size, so a coordinate means the same pixel in
// both groups of tests. The coordinates written out in the cases below are chosen to lie within
// it.
constexpr int kWidth = 240, kHeight = 160;
// Colours as the model gives them (0x00BBGGRR) and as a DIB holds them.
constexpr ui::Colour kInk = 0x0000FF, kPlate = 0x303030, kText = 0x00FFFF;
// The fills below spell this colour as RGB(0x40, 0x50, 0x60), so the two must change together. It
// differs from the ink, plate and text colours; otherwise a painted pixel could pass for an
// untouched one.
constexpr DWORD kBackPixel = 0x405060;

// Swaps the red and blue bytes and leaves green in place: kInk 0x0000FF becomes 0xFF0000 and kText
// 0x00FFFF becomes 0xFFFF00, while the grey kPlate stays as it is.
DWORD PixelOf(ui::Colour c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

struct Pixels {
  // Rows from the top down, kWidth pixels each, with the unused top byte already cleared by
  // whoever fills it.
  std::vector<DWORD> p;
  DWORD at(int x, int y) const {
    // Beyond the canvas counts as unpainted. This lets nearTo look round a pixel at the edge, and
    // lets a shifted comparison ask for negative coordinates.
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return kBackPixel;
    return p[static_cast<size_t>(y) * kWidth + x];
  }
  // The pixel, or one of its eight neighbours, has the colour: where a
  // circle's pixels fall is the rasteriser's to choose within a pixel.
  bool nearTo(int x, int y, DWORD colour) const {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (at(x + dx, y + dy) == colour) return true;
    return false;
  }
  // Every pixel outside r is the back colour.
  int touchedOutside(const RECT& r) const {
    int touched = 0;
    // PtInRect leaves out the right and bottom edges, so a pixel at x == r.right counts as
    // outside.
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (!PtInRect(&r, POINT{x, y}) && at(x, y) != kBackPixel) ++touched;
    return touched;
  }
};

RECT RectOf(const PixelRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

// The id is 1 whatever is passed, so a list of several items must set ids of its own, as itemWith
// does.
ui::SketchItem ItemOf(std::vector<ui::SketchSegment> segments, std::vector<ui::SketchArc> arcs = {},
                      std::vector<ui::SketchPlate> plates = {}) {
  ui::SketchItem item;
  item.id = 1;
  item.segments = std::move(segments);
  item.arcs = std::move(arcs);
  item.plates = std::move(plates);
  return item;
}

struct SketchPainter : Win32Desktop {
  // The items painted on the back colour through an offset and a clip.
  Pixels paint(const std::vector<ui::SketchItem>& items, POINT offset = {0, 0},
               RECT clip = {0, 0, kWidth, kHeight}) {
    // A new canvas for each call, so nothing painted earlier can show up in a later result.
    Canvas canvas(kWidth, kHeight);
    EXPECT_TRUE(canvas.ready());
    const RECT all{0, 0, kWidth, kHeight};
    // The stock DC_BRUSH takes its colour from the dc, so the colour has to be set before FillRect
    // uses the brush.
    SetDCBrushColor(canvas.dc(), RGB(0x40, 0x50, 0x60));  // kBackPixel
    FillRect(canvas.dc(), &all, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    PaintSketch(backend, canvas.dc(), items, offset, clip);
    Pixels out{canvas.pixels()};
    // GDI gives the fourth byte of a 32-bit pixel no colour meaning; it is cleared so that pixels
    // compare equal to PixelOf and kBackPixel.
    for (DWORD& p : out.p) p &= 0xFFFFFF;
    return out;
  }
};

TEST_F(SketchPainter, LevelAndUprightStrokesFillExactlyTheirPixelsWithSquareEnds) {
  struct Case {
    const char* what;
    ui::SketchSegment segment;
    RECT pixels;
  };
  // Both end points are painted, and a width w reaches w / 2 pixels before the lower coordinate
  // and w - w / 2 past the higher one, as an exclusive edge. For 3 px from x = 10 to 60 that is 10
  // - 1 = 9 to 60 + 2 = 62; for 2 px at x = 80 it is 79 to 81, so the odd pixel of an even width
  // falls to the left or above.
  const Case cases[] = {
      {"level, 1 px", {{10, 20}, {60, 20}, 1, kInk}, {10, 20, 61, 21}},
      {"upright, 1 px", {{30, 5}, {30, 50}, 1, kInk}, {30, 5, 31, 51}},
      {"level, 3 px: one row each side and one pixel beyond each end",
       {{10, 40}, {60, 40}, 3, kInk},
       {9, 39, 62, 42}},
      {"upright, 2 px, drawn upwards", {{80, 60}, {80, 10}, 2, kInk}, {79, 9, 81, 61}},
      {"a point, 4 px: a square", {{100, 100}, {100, 100}, 4, kInk}, {98, 98, 102, 102}},
  };
  for (const Case& k : cases) {
    const Pixels drawn = paint({ItemOf({k.segment})});
    // Counts missing pixels as well as extra ones, since each pixel is compared with the colour it
    // should have on its side of the rectangle.
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (drawn.at(x, y) != (PtInRect(&k.pixels, POINT{x, y}) ? PixelOf(kInk) : kBackPixel)) ++wrong;
    EXPECT_EQ(wrong, 0) << k.what;
  }
}

TEST_F(SketchPainter, SlantedStrokesAndArcsReachTheirPixelsAndStayInTheirBounds) {
  struct Case {
    const char* what;
    ui::SketchItem item;
    std::vector<POINT> painted;    // at or next to these pixels
    std::vector<POINT> untouched;  // nor next to these
  };
  // Centre (120, 80) and radius 30, so the circle passes x = 90 and 150 and y = 50 and 110. The
  // diagonal points lie about 21 pixels from the centre each way, as 30 × 0.707 gives: (99, 59) is
  // at 135 degrees, counted counter-clockwise from the right.
  const ui::SketchArc circle{{120, 80}, 30, 0, 360, 1, kInk};
  ui::SketchArc upperHalf = circle, clockwiseQuarter = circle, wideCircle = circle;
  upperHalf.sweepDegrees = 180;
  clockwiseQuarter.sweepDegrees = -90;  // from the right down to the bottom
  // A width of 5 round radius 30 covers radii from 27.5 to 32.5, so the case looks 32 pixels out,
  // at x = 152 and 88, where the 1-px circle does not reach.
  wideCircle.width = 5;
  const Case cases[] = {
      {"a 1-px slanted stroke, both ends",
       ItemOf({{{10, 10}, {70, 40}, 1, kInk}}),
       {{10, 10}, {70, 40}, {40, 25}},
       {}},
      {"a 6-px stroke at 45 degrees",
       ItemOf({{{40, 40}, {120, 120}, 6, kInk}}),
       {{40, 40}, {120, 120}, {80, 80}},
       {}},
      {"a whole circle", ItemOf({}, {circle}), {{150, 80}, {90, 80}, {120, 50}, {120, 110}}, {{120, 80}}},
      {"a wide whole circle",
       ItemOf({}, {wideCircle}),
       {{152, 80}, {88, 80}, {120, 48}, {120, 112}},
       {{120, 80}}},
      {"the upper half, counter-clockwise from the right",
       ItemOf({}, {upperHalf}),
       {{120, 50}, {99, 59}},
       {{120, 110}, {99, 101}}},
      {"a quarter clockwise from the right",
       ItemOf({}, {clockwiseQuarter}),
       {{141, 101}, {120, 110}},
       {{120, 50}, {90, 80}, {141, 59}}},
  };
  for (const Case& k : cases) {
    const Pixels drawn = paint({k.item});
    for (const POINT& p : k.painted)
      EXPECT_TRUE(drawn.nearTo(p.x, p.y, PixelOf(kInk))) << k.what << ": (" << p.x << ", " << p.y << ")";
    for (const POINT& p : k.untouched)
      EXPECT_FALSE(drawn.nearTo(p.x, p.y, PixelOf(kInk))) << k.what << ": (" << p.x << ", " << p.y << ")";
    // BoundsOf decides what a window repaints, so a pixel painted outside it would be left behind
    // when the item goes.
    const RECT bounds = RectOf(ui::BoundsOf(k.item));
    EXPECT_EQ(drawn.touchedOutside(bounds), 0) << k.what << ": pixels outside the item's bounds";
    // An anti-aliased edge would mix ink and back colour and be counted here.
    int blended = 0;
    for (const DWORD p : drawn.p)
      if (p != kBackPixel && p != PixelOf(kInk)) ++blended;
    EXPECT_EQ(blended, 0) << k.what << ": every pixel drawn is the stroke's own colour";
  }
}

TEST_F(SketchPainter, APlateIsItsColourRoundItsTextWhichScalesWithTheTextScale) {
  const std::string text = "301.0 [Pixel]";
  const ui::TextExtent extent = backend.textExtent(text);
  ASSERT_GT(extent.height, 0);
  struct Case {
    double textScale;
    PixelRect bounds;
  };
  // The second is too small for its text: the text is cut at its plate.
  const Case cases[] = {{1.0, {20, 20, 200, 70}}, {2.0, {20, 20, 230, 100}}, {2.0, {20, 110, 60, 125}}};
  // Ink heights of the first two cases, which differ in scale and have room for the text. The
  // third is cut at its plate, so its height says nothing about the font.
  int inkHeights[2] = {0, 0};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& k = cases[i];
    constexpr int kInset = 3;
    const ui::SketchPlate plate{k.bounds, text, kText, kPlate, kInset, k.textScale};
    const Pixels drawn = paint({ItemOf({}, {}, {plate})});
    const RECT r = RectOf(k.bounds);
    RECT inner = r;
    InflateRect(&inner, -kInset, -kInset);
    EXPECT_EQ(drawn.touchedOutside(r), 0) << "scale " << k.textScale << ": pixels off the plate";
    int insetNotPlate = 0, textPixels = 0;
    // Starting from the opposite extremes, the first ink pixel sets both. The bottom is exclusive,
    // so the height is simply inkBottom - inkTop.
    LONG inkTop = LONG_MAX, inkBottom = LONG_MIN;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        const DWORD p = drawn.at(x, y);
        // Whatever is not plate colour counts as ink for the inset and the height, including the
        // blended edges of smoothed glyphs. Only pixels of the pure text colour count towards
        // textPixels.
        if (p == PixelOf(kPlate)) continue;
        if (!PtInRect(&inner, POINT{x, y})) ++insetNotPlate;
        if (p == PixelOf(kText)) ++textPixels;
        inkTop = std::min<LONG>(inkTop, y);
        inkBottom = std::max<LONG>(inkBottom, y + 1);
      }
    EXPECT_EQ(insetNotPlate, 0) << "scale " << k.textScale << ": the inset is the plate's colour";
    EXPECT_GT(textPixels, 0) << "scale " << k.textScale << ": the text in its own colour";
    if (i < 2) inkHeights[i] = inkBottom - inkTop;
  }
  EXPECT_LE(inkHeights[0], extent.height) << "at scale 1 as the overlay's text shapes measure it (96 dpi)";
  // Asks for more than one and a half times the height, not exactly double: an ink height of 12 at
  // scale 1 needs more than 18 at scale 2.
  EXPECT_GT(inkHeights[1], inkHeights[0] * 3 / 2) << "twice the scale, a larger font";
}

TEST_F(SketchPainter, AnOffsetMovesTheDrawingAndAClipBoundsItLeavingTheDcAsItWas) {
  const ui::SketchPlate plate{{60, 30, 140, 50}, "24 px", kText, kPlate, 3, 1.0};
  // A level stroke, a slanted one, a circle and a plate, so that the offset and the clip are tried
  // on each kind of drawing.
  const std::vector<ui::SketchItem> items = {
      ItemOf({{{10, 10}, {100, 10}, 1, kInk}, {{20, 20}, {90, 70}, 3, kInk}},
             {{{50, 50}, 20, 0, 360, 1, kInk}}, {plate})};
  const Pixels plain = paint(items);

  const POINT offset{15, 7};
  const Pixels moved = paint(items, offset);
  // A pixel of the moved picture is looked up where it came from: (25, 17) against (10, 10) in the
  // plain one. Left of x = 15 and above y = 7 the lookup falls off the canvas and yields the back
  // colour.
  int differing = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (moved.at(x, y) != plain.at(x - offset.x, y - offset.y)) ++differing;
  EXPECT_EQ(differing, 0) << "the same pixels, moved by the offset";

  // The edge at x = 55 cuts through both strokes and the circle, which spans 30 to 70, while the
  // plate starts at 60 and must vanish altogether.
  const RECT clip{0, 0, 55, kHeight};
  const Pixels clipped = paint(items, {0, 0}, clip);
  EXPECT_EQ(clipped.touchedOutside(clip), 0) << "nothing beyond the clip";
  differing = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < clip.right; ++x)
      if (clipped.at(x, y) != plain.at(x, y)) ++differing;
  EXPECT_EQ(differing, 0) << "within the clip, all of it";

  // The dc's own mapping, clip and selections are its own again.
  Canvas canvas(kWidth, kHeight);
  HDC dc = canvas.dc();
  // An origin and a clip that differ from a new dc's defaults, so that resetting the dc to its
  // defaults would not pass for restoring it.
  SetViewportOrgEx(dc, -5, -3, nullptr);
  // The rectangle is in logical coordinates, so it follows the origin set above and must come
  // after it. On the canvas it covers 5 to 195 by 7 to 147, wholly inside, so the canvas edge does
  // not shrink the box read back later.
  IntersectClipRect(dc, 10, 10, 200, 150);
  const HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN), brush = GetCurrentObject(dc, OBJ_BRUSH),
                font = GetCurrentObject(dc, OBJ_FONT);
  PaintSketch(backend, dc, items, offset, RECT{0, 0, 120, 120});
  POINT origin{};
  GetViewportOrgEx(dc, &origin);
  RECT box{};
  // GetClipBox answers in logical coordinates too, so the box matches only if both the clip and
  // the origin are back as they were.
  GetClipBox(dc, &box);
  EXPECT_EQ(origin.x, -5);
  EXPECT_EQ(origin.y, -3);
  const RECT clipBefore{10, 10, 200, 150};
  EXPECT_TRUE(EqualRect(&box, &clipBefore));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
}

// The plate cache is a way of drawing, not a drawing of its own: what it
// copies is what the painter draws without it.
TEST_F(SketchPainter, PlatesFromTheCacheAreThePlatesAsDrawnAndAreDrawnAgainOnlyWhenTheyChange) {
  // Each item has two plates of fixed size, one with the given text and one with its id. Two items
  // therefore make the four plates of the first step, and a new text changes just one of an item's
  // two.
  auto itemWith = [](int id, const char* text, int x, int y) {
    ui::SketchItem item = ItemOf({{{x, y + 30}, {x + 60, y + 30}, 1, kInk}}, {},
                                 {{{x, y, x + 80, y + 20}, text, kText, kPlate, 3, 1.0},
                                  {{x, y + 40, x + 20, y + 58}, std::to_string(id), kText, kPlate, 3, 1.0}});
    item.id = id;
    return item;
  };
  // One cache lives through all the steps, so each expected count depends on the steps before it
  // and their order matters.
  PlateCache cache;
  // Must fill and mask just as paint does, since the two results are compared whole; the cache
  // handed to PaintSketch is the one difference.
  auto cached = [&](const std::vector<ui::SketchItem>& items, POINT offset = {0, 0},
                    RECT clip = {0, 0, kWidth, kHeight}) {
    Canvas canvas(kWidth, kHeight);
    const RECT all{0, 0, kWidth, kHeight};
    SetDCBrushColor(canvas.dc(), RGB(0x40, 0x50, 0x60));
    FillRect(canvas.dc(), &all, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    PaintSketch(backend, canvas.dc(), items, offset, clip, &cache);
    Pixels out{canvas.pixels()};
    for (DWORD& p : out.p) p &= 0xFFFFFF;
    return out;
  };
  struct Step {
    const char* what;
    std::vector<ui::SketchItem> items;
    POINT offset;
    RECT clip;
    int drawnSince;  // plates drawn into the cache by this paint
  };
  // In the second step the offset puts the label of item 2 at x = 127 to 207 and the clip ends at
  // 150, so a cached picture must also come out right when only part of it is copied.
  const Step steps[] = {
      {"first paint: each plate drawn once",
       {itemWith(1, "24 px", 10, 10), itemWith(2, "120 × 40", 120, 60)},
       {0, 0},
       {0, 0, kWidth, kHeight},
       4},
      {"again, moved and clipped: copied",
       {itemWith(1, "24 px", 10, 10), itemWith(2, "120 × 40", 120, 60)},
       {7, 5},
       {0, 0, 150, 120},
       0},
      {"an item moves: the same pictures",
       {itemWith(1, "24 px", 40, 30), itemWith(2, "120 × 40", 120, 60)},
       {0, 0},
       {0, 0, kWidth, kHeight},
       0},
      {"a label's text changes: that plate alone",
       {itemWith(1, "25 px", 40, 30), itemWith(2, "120 × 40", 120, 60)},
       {0, 0},
       {0, 0, kWidth, kHeight},
       1},
  };
  for (const Step& s : steps) {
    // drawn() keeps counting over the cache's life, so the difference is what this one paint
    // added.
    const int before = cache.drawn();
    const Pixels viaCache = cached(s.items, s.offset, s.clip);
    EXPECT_EQ(cache.drawn() - before, s.drawnSince) << s.what;
    EXPECT_EQ(viaCache.p, paint(s.items, s.offset, s.clip).p) << s.what;
  }
  // Item 1 is not in the list, so both its plates are given up, though neither has changed since
  // the last step.
  cache.keepOnly({itemWith(2, "120 × 40", 120, 60)});
  const int before = cache.drawn();
  cached({itemWith(1, "25 px", 40, 30)});
  EXPECT_EQ(cache.drawn() - before, 2) << "an item let go of is drawn anew when it comes back";
}

TEST_F(SketchPainter, PlatesBeyondWhatTheCacheHoldsAreDrawnAsTheyCome) {
  // Each plate fills a page of the cache.
  std::vector<ui::SketchItem> items;
  // Two more items than the cache has pages, so the last two find no room.
  for (int i = 0; i < PlateCache::kPages + 2; ++i) {
    ui::SketchItem item;
    item.id = i + 1;
    const int x = 20 * i, y = 10 * i;
    // The plates overlap in steps of 20 by 10 pixels and differ in colour and text, so a picture
    // copied from the wrong page or painted out of order changes the result.
    item.plates.push_back({{x, y, x + PlateCache::kPageWidth, y + PlateCache::kPageHeight},
                           "#" + std::to_string(i + 1),
                           kText,
                           kPlate + static_cast<ui::Colour>(i),
                           2,
                           1.0});
    items.push_back(item);
  }
  PlateCache cache;
  Canvas canvas(kWidth, kHeight);
  PaintSketch(backend, canvas.dc(), items, {0, 0}, RECT{0, 0, kWidth, kHeight}, &cache);
  Pixels viaCache{canvas.pixels()};
  for (DWORD& p : viaCache.p) p &= 0xFFFFFF;
  EXPECT_EQ(cache.drawn(), PlateCache::kPages) << "as many as it holds";
  Canvas direct(kWidth, kHeight);
  PaintSketch(backend, direct.dc(), items, {0, 0}, RECT{0, 0, kWidth, kHeight});
  Pixels drawnDirectly{direct.pixels()};
  for (DWORD& p : drawnDirectly.p) p &= 0xFFFFFF;
  EXPECT_EQ(viaCache.p, drawnDirectly.p) << "and the rest drawn all the same";

  // Half of it let go of, the first plate it has no room for starts it
  // again: that one and those after it go in, then those it held before as
  // they are painted next, and from then on all are copied.
  const std::vector<ui::SketchItem> rest(items.begin() + PlateCache::kPages / 2, items.end());
  cache.keepOnly(rest);
  // The items kept from the first paint come first in rest and the two that found no room come
  // last. With four pages, for example, there would be six items; rest would be items 3 to 6, of
  // which 5 and 6 were not held and 3 and 4 were.
  const int notHeld = static_cast<int>(items.size()) - PlateCache::kPages;
  const int heldBefore = static_cast<int>(rest.size()) - notHeld;
  // The three paints must run in this order, as each count follows from what the one before left
  // in the cache.
  for (const int expected : {notHeld, heldBefore, 0}) {
    const int before = cache.drawn();
    PaintSketch(backend, canvas.dc(), rest, {0, 0}, RECT{0, 0, kWidth, kHeight}, &cache);
    EXPECT_EQ(cache.drawn() - before, expected);
  }
}

// --- on a form's window ---

constexpr ui::Colour kLineColour = 0x00FF00;

class SketchedForm : public ui::Form {
 public:
  SketchedForm(ui::Desktop& d, double tppX, double tppY)
      : ui::Form(d, "frmSketched"),
        under(*this, "linUnder"),
        sketch(*this, "skKept"),
        over(*this, "txtOver") {
    // With no border the client area is the whole window, so client pixels line up with those of
    // the canvas.
    borderStyle = ui::BorderStyle::None;
    move(0, 0, PixelsToTwips(kWidth, tppX), PixelsToTwips(kHeight, tppY));
    noActivate = true;
    setBackColor(0xFFFFFF);
    // A level line along row 40, under the sketch.
    under.setBorderColor(kLineColour);
    // Both ends share one height in twips. At 96 dpi a pixel is 15 twips, so row 40 is 600.
    under.setX1(0);
    under.setX2(static_cast<float>(PixelsToTwips(kWidth, tppX)));
    under.setY1(static_cast<float>(PixelsToTwips(40, tppY)));
    under.setY2(static_cast<float>(PixelsToTwips(40, tppY)));
    // A text shape over the sketch's upright stroke at x = 100.
    over.move(PixelsToTwips(90, tppX), PixelsToTwips(100, tppY), PixelsToTwips(30, tppX),
              PixelsToTwips(20, tppY));
    over.setPlateColor(kPlate);
    finishDesign();
  }
  // C++ constructs these in the order declared here, whatever order the constructor's list has.
  ui::Line under;
  ui::Sketch sketch;
  ui::TextShape over;
};

// The window's update region is the union of the rectangles, and nothing more.
bool RepaintsJust(HWND hwnd, const std::vector<PixelRect>& rects) {
  // GetUpdateRgn fills a region that already exists, so both start out empty; the expected one
  // then grows by one rectangle at a time.
  const GdiObject<HRGN> damaged(CreateRectRgn(0, 0, 0, 0)), expected(CreateRectRgn(0, 0, 0, 0));
  for (const PixelRect& r : rects) {
    const GdiObject<HRGN> part(CreateRectRgn(r.left, r.top, r.right, r.bottom));
    CombineRgn(expected.get(), expected.get(), part.get(), RGN_OR);
  }
  const int kind = GetUpdateRgn(hwnd, damaged.get(), FALSE);
  // With nothing expected, the answer must be an empty region. ERROR is a different value, so a
  // failed call does not pass here.
  if (rects.empty()) return kind == NULLREGION;
  return kind != NULLREGION && kind != ERROR && EqualRgn(damaged.get(), expected.get());
}

ui::SketchItem Upright(int id, int x) {
  ui::SketchItem item;
  item.id = id;
  item.segments.push_back({{x, 10}, {x, 150}, 1, kInk});
  return item;
}

// Holds a form of the same pixel size as the canvases, loaded before each test and unloaded after
// it.
struct SketchWindow : Win32Desktop {
  SketchedForm form{desktop, backend.twipsPerPixelX(), backend.twipsPerPixelY()};
  HWND hwnd = nullptr;

  void SetUp() override {
    form.load();
    hwnd = HandleOf(form);
    // A fatal failure here keeps the test body from running without a window.
    ASSERT_TRUE(hwnd);
  }
  // Runs before the form and the desktop beneath it are destroyed, so the form is unloaded while
  // both still exist.
  ~SketchWindow() override { form.unload(); }

  void shownAndPainted() {
    ShowWindow(hwnd, SW_SHOWNA);
    settle();
    // Clears the whole update region, so a later check sees just what was asked for after this
    // point.
    ValidateRect(hwnd, nullptr);
  }
  Pixels drawn() {
    Canvas canvas(kWidth, kHeight);
    canvas.print(hwnd);
    Pixels out{canvas.pixels()};
    for (DWORD& p : out.p) p &= 0xFFFFFF;
    return out;
  }
};

TEST_F(SketchWindow, TheSketchLiesOverTheLinesAndUnderTheTextShapes) {
  // The stroke at x = 100 crosses the line at row 40 and passes under the text shape, which covers
  // 90 to 120 by 100 to 120. Row 130 is clear of both.
  form.sketch.setItems({Upright(1, 100)});
  const Pixels shown = drawn();
  EXPECT_EQ(shown.at(100, 40), PixelOf(kInk)) << "over the line it crosses";
  EXPECT_EQ(shown.at(50, 40), PixelOf(kLineColour)) << "the line elsewhere";
  EXPECT_EQ(shown.at(100, 110), PixelOf(kPlate)) << "under the text shape";
  EXPECT_EQ(shown.at(100, 130), PixelOf(kInk));

  form.sketch.setVisible(false);
  const Pixels hidden = drawn();
  EXPECT_EQ(hidden.at(100, 130), 0xFFFFFFu) << "a hidden sketch draws nothing";
}

TEST_F(SketchWindow, AChangeRepaintsTheBoundsOfTheItemsThatCameWentOrChangedAndNothingElse) {
  form.sketch.setItems({Upright(1, 20), Upright(2, 60), Upright(3, 100)});
  shownAndPainted();
  // A moved item has to repaint two places, where it was and where it is now, hence the bounds of
  // item 2 at both x = 60 and x = 180.
  const PixelRect first = ui::BoundsOf(Upright(1, 20)), second = ui::BoundsOf(Upright(2, 60)),
                  third = ui::BoundsOf(Upright(3, 100)), moved = ui::BoundsOf(Upright(2, 180)),
                  fourth = ui::BoundsOf(Upright(4, 140));
  struct Step {
    const char* what;
    std::vector<ui::SketchItem> items;
    std::vector<PixelRect> repainted;
  };
  // Each step starts from the items the step before left, so the order counts. In the last one
  // item 2 is still at x = 180, which is why moved is expected and second is not.
  const Step steps[] = {
      {"the same items", {Upright(1, 20), Upright(2, 60), Upright(3, 100)}, {}},
      {"the second moves", {Upright(1, 20), Upright(2, 180), Upright(3, 100)}, {second, moved}},
      {"a fourth comes", {Upright(1, 20), Upright(2, 180), Upright(3, 100), Upright(4, 140)}, {fourth}},
      {"the last goes", {Upright(1, 20), Upright(2, 180), Upright(3, 100)}, {fourth}},
      {"all go", {}, {first, moved, third}},
  };
  for (const Step& s : steps) {
    form.sketch.setItems(s.items);
    EXPECT_TRUE(RepaintsJust(hwnd, s.repainted)) << s.what;
    // Without this the region of one step would be added to that of the next.
    ValidateRect(hwnd, nullptr);
  }
}

// The sketch is in pixels: a new DPI of the screen moves the twips-placed
// controls, not the sketch, and a plate's font follows its own text scale.
TEST_F(SketchWindow, ADpiChangeKeepsTheSketchsPixelsAndItsPlatesFont) {
  ui::SketchItem item = Upright(1, 100);
  item.plates.push_back({{150, 60, 230, 80}, "24 px", kText, kPlate, 3, 1.0});
  form.sketch.setItems({item});
  shownAndPainted();
  const Pixels before = drawn();
  RECT suggested{};
  // WM_DPICHANGED carries a suggested window rectangle; passing the present one asks for no move
  // and no new size.
  GetWindowRect(hwnd, &suggested);
  SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  // At 1440 twips to the inch, 144 dpi gives 10 twips a pixel. Checked first, because without a
  // change of DPI the comparison below would prove nothing.
  ASSERT_DOUBLE_EQ(backend.twipsPerPixelX(), 10.0);
  const Pixels after = drawn();
  // Only the plate's own rectangle is compared, since the line and the text shape may have moved
  // elsewhere.
  int changed = 0;
  for (int y = 60; y < 80; ++y)
    for (int x = 150; x < 230; ++x)
      if (after.at(x, y) != before.at(x, y)) ++changed;
  EXPECT_EQ(changed, 0) << "the plate, pixel for pixel";
  // Both ends of the stroke and points between. Coming from 96 dpi, the text shape's left edge
  // goes from 90 to 1350 / 10 = 135, clear of the stroke at x = 100.
  for (const int y : {10, 50, 90, 130, 150})
    EXPECT_EQ(after.at(100, y), PixelOf(kInk)) << "the stroke at y = " << y;
}

// Changed by a handler (a key that keeps a measurement), the bounds go to
// the window system with the lines' strips when the handler returns.
TEST_F(SketchWindow, AChangeInsideAMessageRepaintsItsBoundsWhenTheMessageEnds) {
  shownAndPainted();
  RECT midway{};
  form.onMouseDown = [&](const ui::MouseEvent&) {
    form.sketch.setItems({Upright(1, 100)});
    // Asks while the handler is still running, when the items are already changed but the message
    // has not ended.
    GetUpdateRect(hwnd, &midway, FALSE);
  };
  // SendMessageW returns once the message is handled, so midway is filled by then. It would also
  // be empty had the handler never run; the repaint expected below shows that it did.
  SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_TRUE(IsRectEmpty(&midway)) << "nothing asked of the window system yet";
  EXPECT_TRUE(RepaintsJust(hwnd, {ui::BoundsOf(Upright(1, 100))}));
}

}  // namespace
}  // namespace zk::win32
