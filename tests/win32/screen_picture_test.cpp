#include <string>
#include <vector>

#include "import_slot.h"
#include "platform/ui/controls.h"
#include "win32_fixture.h"

namespace zk::win32 {
namespace {

// Colours as the ui model writes them (0x00BBGGRR) and as the picture holds
// them (0x00RRGGBB).
constexpr ui::Colour kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kYellow = 0x00FFFF;
constexpr ScreenPixel kRedPixel = 0xFF0000, kGreenPixel = 0x00FF00, kBluePixel = 0x0000FF;
constexpr ScreenPixel kYellowPixel = 0xFFFF00, kBlackPixel = 0x000000;

// 200 x 100 pixels at (200, 150): red on the left, green on the right, a
// black column at x = 300 between them.
class PatternForm : public ui::Form {
 public:
  PatternForm(ui::Desktop& d, double tppX, double tppY)
      : ui::Form(d, "frmPattern"), right(*this, "shpRight"), column(*this, "shpColumn") {
    borderStyle = ui::BorderStyle::None;
    noActivate = true;
    setBackColor(kRed);
    right.move(PixelsToTwips(101, tppX), 0, PixelsToTwips(99, tppX), PixelsToTwips(100, tppY));
    right.setFilled(true);
    right.setFillColor(kGreen);
    right.setBorderColor(kGreen);  // a null pen would leave out the last row and column
    column.move(PixelsToTwips(100, tppX), 0, PixelsToTwips(1, tppX), PixelsToTwips(100, tppY));
    column.setFilled(true);
    column.setFillColor(0x000000);
    finishDesign();
  }
  ui::Shape right;
  ui::Shape column;
};

// A translucent top-most cover over the pattern, with a marker's bars on it.
class CoverForm : public ui::Form {
 public:
  explicit CoverForm(ui::Desktop& d) : ui::Form(d, "frmCover"), lx(*this, "lx", 0), ly(*this, "ly", 0) {
    borderStyle = ui::BorderStyle::None;
    setBackColor(kYellow);
    lx.setX1(3000);
    lx.setY1(3000);
    lx.setX2(4500);
    lx.setY2(3000);
    ly.setX1(3750);
    ly.setY1(2250);
    ly.setX2(3750);
    ly.setY2(3750);
    finishDesign();
  }
  ui::Line lx;
  ui::Line ly;
};

struct ScreenPicture : Win32Desktop {
  PatternForm pattern{desktop, backend.twipsPerPixelX(), backend.twipsPerPixelY()};
  CoverForm cover{desktop};

  void SetUp() override {
    pattern.load();
    pattern.setTopmostPixels(200, 150, 200, 100);
    pattern.show();
    settle();
  }
  ~ScreenPicture() override {
    cover.unload();
    pattern.unload();
  }

  // The cover over the pattern and more, shown without activation (Wine
  // without a window manager spends two seconds unmapping an activated one).
  HWND showCover() {
    cover.load();
    cover.setTopmostPixels(100, 100, 500, 300);
    cover.makeLayered(80);
    HWND hwnd = HandleOf(cover);
    ShowWindow(hwnd, SW_SHOWNA);
    settle();
    return hwnd;
  }

  // A picture taken with the form stepped aside, as a retake takes it.
  std::optional<Picture> takeWithout(ui::Form& form) {
    if (!backend.stepAside(form)) return std::nullopt;
    std::optional<Picture> picture = backend.takeScreenPicture(Screen());
    backend.comeBack(form);
    return picture;
  }

  static ScreenPixel At(const Picture& p, int x, int y) { return p.view().at(x, y) & 0xFFFFFFu; }
  // The primary screen, the one area taken unless a test names others.
  static std::vector<PixelRect> Screen() {
    return {PixelRect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}};
  }
};

// What the screen's device context gives for the pixels of one area, every
// third of each row and column and the last, as a picture holds them.
std::vector<ScreenPixel> ScreenPixelsOf(const PixelRect& area, const PictureTile* tile = nullptr) {
  std::vector<ScreenPixel> pixels;
  HDC screen = GetDC(nullptr);
  const auto along = [](int first, int end) {
    std::vector<int> at;
    for (int i = first; i < end; i += 3) at.push_back(i);
    if (at.back() != end - 1) at.push_back(end - 1);
    return at;
  };
  for (int y : along(area.top, area.bottom))
    for (int x : along(area.left, area.right))
      pixels.push_back(tile ? tile->row(y)[x - tile->bounds.left] & 0xFFFFFFu
                            : PixelOfColour(GetPixel(screen, x, y)));
  ReleaseDC(nullptr, screen);
  return pixels;
}

// The bytes of the allocation that starts at `base`, region by region.
std::size_t AllocationSize(const void* base) {
  std::size_t size = 0;
  MEMORY_BASIC_INFORMATION info{};
  for (const char* at = static_cast<const char*>(base);
       VirtualQuery(at, &info, sizeof(info)) == sizeof(info) && info.AllocationBase == base;
       at += info.RegionSize)
    size += info.RegionSize;
  return size;
}

TEST_F(ScreenPicture, HoldsThePixelsOfAWindowPaintedWithAKnownPattern) {
  std::optional<Picture> picture = backend.takeScreenPicture(Screen());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->view().bounds(), Screen()[0]);
  EXPECT_EQ(At(*picture, 200, 150), kRedPixel) << "the pattern's first pixel";
  EXPECT_EQ(At(*picture, 299, 249), kRedPixel);
  EXPECT_EQ(At(*picture, 300, 150), kBlackPixel);
  EXPECT_EQ(At(*picture, 300, 249), kBlackPixel);
  EXPECT_EQ(At(*picture, 301, 200), kGreenPixel);
  EXPECT_EQ(At(*picture, 399, 249), kGreenPixel) << "the pattern's last pixel";
  EXPECT_NE(At(*picture, 400, 200), kGreenPixel) << "the picture is no bigger than the window";
  EXPECT_NE(At(*picture, 250, 250), kRedPixel);
}

TEST_F(ScreenPicture, OfTwoAreasHasATileEachHoldingWhatTheScreenShowsThereInFourBytesAPixel) {
  // Across the pattern's edges, apart, of different heights.
  const std::vector<PixelRect> areas{{150, 120, 260, 200}, {280, 140, 420, 260}};
  const std::optional<Picture> picture = backend.takeScreenPicture(areas);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->tiles().size(), areas.size());
  for (std::size_t i = 0; i < areas.size(); ++i) {
    SCOPED_TRACE("area " + std::to_string(i));
    const PictureTile& tile = picture->tiles()[i];
    EXPECT_EQ(tile.bounds, areas[i]);
    EXPECT_EQ(ScreenPixelsOf(areas[i], &tile), ScreenPixelsOf(areas[i]));
    const std::size_t bytes = static_cast<std::size_t>(areas[i].right - areas[i].left) *
                              static_cast<std::size_t>(areas[i].bottom - areas[i].top) * sizeof(ScreenPixel);
    const std::size_t allocated = AllocationSize(tile.pixels);
    EXPECT_GE(allocated, bytes);
    EXPECT_LT(allocated, bytes + 64 * 1024) << "no more than the pixels, to the allocation granularity";
  }
  EXPECT_EQ(At(*picture, 250, 150), kRedPixel);
  EXPECT_EQ(At(*picture, 300, 150), kBlackPixel);
  EXPECT_EQ(At(*picture, 350, 200), kGreenPixel);
  EXPECT_FALSE(picture->view().contains(270, 150)) << "between the areas";
  EXPECT_FALSE(picture->view().contains(200, 230)) << "below the first area";
}

TEST_F(ScreenPicture, ARetakeReadsTheChangedPatternBeneathTheWindowsThatStepAsideAndBringsThemBack) {
  HWND hwnd = showCover();
  const HWND active = GetActiveWindow();
  pattern.setBackColor(kBlue);
  pattern.right.setFillColor(kYellow);
  pattern.right.setBorderColor(kYellow);
  settle();
  int coverEvents = 0;
  cover.onResize = [&] { ++coverEvents; };
  cover.onMouseMove = [&](const ui::MouseEvent&) { ++coverEvents; };

  const std::optional<Picture> covered = backend.takeScreenPicture(Screen());
  ASSERT_TRUE(covered);
  EXPECT_NE(At(*covered, 250, 200), kBluePixel) << "without stepping aside the cover is in the picture";

  const std::optional<Picture> beneath = takeWithout(cover);
  ASSERT_TRUE(beneath);
  EXPECT_EQ(At(*beneath, 250, 200), kBluePixel);
  EXPECT_EQ(At(*beneath, 300, 200), kBlackPixel);
  EXPECT_EQ(At(*beneath, 350, 200), kYellowPixel);

  // Back as it was: shown, whole, on top, with its bars and the keyboard where it was.
  EXPECT_TRUE(IsWindowVisible(hwnd));
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(hwnd, region), ERROR) << "no region: the whole window shows";
  DeleteObject(region);
  EXPECT_TRUE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(GetActiveWindow(), active);
  EXPECT_FLOAT_EQ(cover.lx.x1(), 3000);
  EXPECT_FLOAT_EQ(cover.ly.y2(), 3750);
  EXPECT_EQ(coverEvents, 0) << "the model never saw the window go";
  settle();
  const std::optional<Picture> again = backend.takeScreenPicture(Screen());
  ASSERT_TRUE(again);
  EXPECT_EQ(At(*again, 250, 200), At(*covered, 250, 200)) << "the cover shows again where it was";
}

TEST_F(ScreenPicture, AWindowWithARegionGetsItsRegionBackAfterSteppingAside) {
  HWND hwnd = showCover();
  cover.setWindowRegion({PixelRect{0, 0, 500, 300}, PixelRect{100, 50, 200, 150}});
  settle();
  ASSERT_TRUE(takeWithout(cover));
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_EQ(GetWindowRgn(hwnd, region), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(region, 10, 10));
  EXPECT_FALSE(PtInRegion(region, 150, 100)) << "the cut is still out of the window";
  DeleteObject(region);
}

// Stand-ins for the region calls, failing as a step aside may find them.
enum class Refusing { NoRegionToBeHad, NoRegionTaken };
Refusing g_refusing = Refusing::NoRegionToBeHad;
int g_regionCalls = 0;
HRGN g_offered = nullptr;
using CreateRectRgnFn = HRGN(WINAPI*)(int, int, int, int);
using SetWindowRgnFn = int(WINAPI*)(HWND, HRGN, BOOL);
CreateRectRgnFn g_createRectRgn = nullptr;
SetWindowRgnFn g_setWindowRgn = nullptr;

HRGN WINAPI FailingCreateRectRgn(int left, int top, int right, int bottom) {
  ++g_regionCalls;
  return g_refusing == Refusing::NoRegionToBeHad ? nullptr : g_createRectRgn(left, top, right, bottom);
}
int WINAPI FailingSetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
  ++g_regionCalls;
  g_offered = region;
  return g_refusing == Refusing::NoRegionTaken ? 0 : g_setWindowRgn(hwnd, region, redraw);
}

TEST_F(ScreenPicture, AWindowThatCannotStepAsideSaysSoKeepsItsRegionAndLeavesNoRegionBehind) {
  HWND hwnd = showCover();
  struct Case {
    const char* what;
    Refusing refusing;
    bool regionOffered;
  };
  for (const Case& c : {Case{"no region to be had", Refusing::NoRegionToBeHad, false},
                        Case{"the window takes none", Refusing::NoRegionTaken, true}}) {
    SCOPED_TRACE(c.what);
    cover.setWindowRegion({PixelRect{0, 0, 500, 300}, PixelRect{100, 50, 200, 150}});
    settle();
    g_refusing = c.refusing;
    g_regionCalls = 0;
    g_offered = nullptr;
    bool stepped = true;
    {
      ImportHook<CreateRectRgnFn> create("gdi32.dll", "CreateRectRgn", &FailingCreateRectRgn);
      ImportHook<SetWindowRgnFn> set("user32.dll", "SetWindowRgn", &FailingSetWindowRgn);
      ASSERT_TRUE(create.active() && set.active());
      g_createRectRgn = create.original();
      g_setWindowRgn = set.original();
      stepped = backend.stepAside(cover);
      backend.comeBack(cover);
    }
    ASSERT_GT(g_regionCalls, 0) << "the window steps aside by its region here";
    EXPECT_FALSE(stepped);
    EXPECT_EQ(g_offered != nullptr, c.regionOffered);
    if (c.regionOffered) {
      EXPECT_EQ(GetObjectType(g_offered), 0u) << "the region the window refused is deleted";
    }
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(hwnd, region), COMPLEXREGION) << "the window keeps its own region";
    EXPECT_TRUE(PtInRegion(region, 10, 10));
    EXPECT_FALSE(PtInRegion(region, 150, 100));
    DeleteObject(region);
  }
}

TEST_F(ScreenPicture, FormsThatAreNotShownAreLeftAlone) {
  cover.load();
  const std::optional<Picture> picture = takeWithout(cover);
  ASSERT_TRUE(picture);
  EXPECT_EQ(At(*picture, 250, 200), kRedPixel);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(HandleOf(cover), region), ERROR);
  DeleteObject(region);
  EXPECT_FALSE(IsWindowVisible(HandleOf(cover)));
}

}  // namespace
}  // namespace zk::win32
