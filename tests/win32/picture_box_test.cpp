#include "platform/ui/picture_box.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "canvas.h"
#include "import_slot.h"
#include "win32_fixture.h"

namespace zk::win32 {
namespace {

constexpr ScreenPixel kGrey = 0x808080, kGrid = 0xC0C0C0, kWhite = 0xFFFFFF, kBlack = 0x000000;
constexpr ScreenPixel kMagenta = 0xFF00FF, kRed = 0xFF0000;

// 40 x 30 pixels, each of its own colour.
ScreenPixel PatternAt(int x, int y) { return PixelOfRgb(x * 6, y * 8, 0x40); }

class MagnifierForm : public ui::Form {
 public:
  MagnifierForm(ui::Desktop& d, double tppX, double tppY)
      : ui::Form(d, "frmMagnifier"), box(*this, "picBox") {
    borderStyle = ui::BorderStyle::None;
    noActivate = true;
    move(0, 0, PixelsToTwips(168, tppX), PixelsToTwips(168, tppY));
    box.move(0, 0, PixelsToTwips(168, tppX), PixelsToTwips(168, tppY));
    finishDesign();
  }
  ui::PictureBox box;
};

struct PictureBoxWindow : Win32Desktop {
  MagnifierForm form{desktop, backend.twipsPerPixelX(), backend.twipsPerPixelY()};
  HWND hwnd = nullptr;
  std::shared_ptr<Picture> picture = std::make_shared<Picture>(Picture::Filled(40, 30, 0));

  void SetUp() override {
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) picture->set(x, y, PatternAt(x, y));
    form.load();
    hwnd = HandleOf(form);
    ASSERT_TRUE(hwnd);
    form.box.setPicture(picture);
  }
  ~PictureBoxWindow() override { form.unload(); }

  std::vector<DWORD> drawn() {
    Canvas canvas(168, 168);
    canvas.print(hwnd);
    std::vector<DWORD> pixels = canvas.pixels();
    for (DWORD& p : pixels) p &= 0xFFFFFF;
    return pixels;
  }
  static DWORD At(const std::vector<DWORD>& pixels, int x, int y) {
    return pixels[static_cast<size_t>(y) * 168 + static_cast<size_t>(x)];
  }
};

TEST_F(PictureBoxWindow, DrawsEachPicturePixelAsACellWithGridOutlineLinesAndGreyBeyondThePicture) {
  ui::PictureBoxView view;
  view.source = {2, 3};
  view.cellOrigin = {80, 80};
  view.cellSize = 8;
  view.grid = true;
  view.sourceOutline = 0xFFFFFF;
  view.lines = {{0, 5, 10, 5, 1, 0xFF00FF}, {8, 0, 8, 29, 3, 0x0000FF}};
  form.box.setView(view);
  const std::vector<DWORD> pixels = drawn();

  for (int ky = -10; ky <= 10; ++ky)
    for (int kx = -10; kx <= 10; ++kx) {
      const int px = 2 + kx, py = 3 + ky;
      ScreenPixel expected = PatternAt(px, py);
      if (px < 0 || py < 0 || px >= 40 || py >= 30)
        expected = kGrey;
      else if (px >= 7 && px <= 9)
        expected = kRed;  // three pixels wide, centred on x = 8, drawn last
      else if (py == 5 && px <= 10)
        expected = kMagenta;  // the level line's pixels
      SCOPED_TRACE("cell " + std::to_string(kx) + "," + std::to_string(ky));
      EXPECT_EQ(At(pixels, 84 + 8 * kx, 84 + 8 * ky), expected);
      EXPECT_EQ(At(pixels, 87 + 8 * kx, 87 + 8 * ky), expected) << "the whole cell";
    }
  // The grid on each cell's first row and column, the outline over the
  // centre cell's grid lines.
  EXPECT_EQ(At(pixels, 72, 84), kGrid);
  EXPECT_EQ(At(pixels, 96, 84), kGrid);
  EXPECT_EQ(At(pixels, 84, 72), kGrid);
  EXPECT_EQ(At(pixels, 0, 4), kGrid);
  EXPECT_EQ(At(pixels, 80, 84), kWhite);
  EXPECT_EQ(At(pixels, 88, 84), kWhite);
  EXPECT_EQ(At(pixels, 84, 80), kWhite);
  EXPECT_EQ(At(pixels, 84, 88), kWhite);
  EXPECT_EQ(At(pixels, 81, 81), PatternAt(2, 3)) << "the outline leaves the cell's colour";
}

TEST_F(PictureBoxWindow, DrawsSmallCellsWithoutAGridAndOutlinesTheCentreCellFromOutside) {
  ui::PictureBoxView view;
  view.source = {10, 10};
  view.cellOrigin = {83, 83};
  view.cellSize = 2;
  view.sourceOutline = 0x000000;
  form.box.setView(view);
  const std::vector<DWORD> pixels = drawn();

  struct Cell {
    int offset;
    bool shown;
  };
  for (const Cell c : {Cell{-10, true}, Cell{-11, false}, Cell{5, true}, Cell{29, true}, Cell{30, false}}) {
    SCOPED_TRACE(c.offset);
    const int x = 83 + 2 * c.offset, y = 83 + 2 * 3;
    EXPECT_EQ(At(pixels, x, y), c.shown ? PatternAt(10 + c.offset, 13) : kGrey);
    EXPECT_EQ(At(pixels, x + 1, y + 1), c.shown ? PatternAt(10 + c.offset, 13) : kGrey);
  }
  EXPECT_EQ(At(pixels, 0, 84), kGrey) << "half a cell at the edge, beyond the picture";
  EXPECT_EQ(At(pixels, 83, 83), PatternAt(10, 10));
  EXPECT_EQ(At(pixels, 84, 84), PatternAt(10, 10));
  EXPECT_EQ(At(pixels, 82, 84), kBlack);
  EXPECT_EQ(At(pixels, 85, 84), kBlack);
  EXPECT_EQ(At(pixels, 84, 82), kBlack);
  EXPECT_EQ(At(pixels, 84, 85), kBlack);
}

TEST_F(PictureBoxWindow, WithoutAPictureEveryCellIsGrey) {
  form.box.setPicture(nullptr);
  ui::PictureBoxView view;
  view.cellOrigin = {80, 80};
  view.cellSize = 8;
  form.box.setView(view);
  const std::vector<DWORD> pixels = drawn();
  EXPECT_EQ(At(pixels, 84, 84), kGrey);
  EXPECT_EQ(At(pixels, 0, 0), kGrey);
  EXPECT_EQ(At(pixels, 167, 167), kGrey);
}

TEST_F(PictureBoxWindow, RepaintsForANewViewAndNotForTheSameOne) {
  ShowWindow(hwnd, SW_SHOWNA);
  ui::PictureBoxView view;
  view.cellSize = 8;
  form.box.setView(view);
  settle();
  ValidateRect(hwnd, nullptr);
  form.box.setView(view);
  RECT update{};
  EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
  view.source = {1, 0};
  form.box.setView(view);
  ASSERT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
  EXPECT_EQ(update.right - update.left, 168);
  EXPECT_EQ(update.bottom - update.top, 168);
}

// The DIB sections the program makes, with their sizes, and the objects it deletes.
struct Made {
  HBITMAP bitmap;
  LONG width, height;
};
std::vector<Made> g_made;
std::vector<HGDIOBJ> g_deleted;
using CreateDIBSectionFn = HBITMAP(WINAPI*)(HDC, const BITMAPINFO*, UINT, void**, HANDLE, DWORD);
using DeleteObjectFn = BOOL(WINAPI*)(HGDIOBJ);
CreateDIBSectionFn g_createDIBSection = nullptr;
DeleteObjectFn g_deleteObject = nullptr;

HBITMAP WINAPI RecordedCreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits,
                                        HANDLE section, DWORD offset) {
  HBITMAP made = g_createDIBSection(dc, info, usage, bits, section, offset);
  g_made.push_back({made, info->bmiHeader.biWidth, std::abs(info->bmiHeader.biHeight)});
  return made;
}
BOOL WINAPI RecordedDeleteObject(HGDIOBJ object) {
  g_deleted.push_back(object);
  return g_deleteObject(object);
}

TEST_F(PictureBoxWindow, KeepsItsCellsBitmapFromPaintToPaintUntilTheZoomChangesAndLetsGoOfItWhenHidden) {
  form.show();
  ui::PictureBoxView view;
  view.source = {5, 5};
  view.cellOrigin = {80, 80};
  view.cellSize = 8;
  form.box.setView(view);
  settle();
  g_made.clear();
  g_deleted.clear();
  {
    ImportHook<CreateDIBSectionFn> create("gdi32.dll", "CreateDIBSection", &RecordedCreateDIBSection);
    ImportHook<DeleteObjectFn> remove("gdi32.dll", "DeleteObject", &RecordedDeleteObject);
    ASSERT_TRUE(create.active() && remove.active());
    g_createDIBSection = create.original();
    g_deleteObject = remove.original();
    for (const PixelPoint source : {PixelPoint{6, 5}, PixelPoint{7, 5}, PixelPoint{8, 6}}) {
      view.source = source;
      form.box.setView(view);
      settle();
    }
    EXPECT_TRUE(g_made.empty()) << "21 x 21 cells at 8x, as in the paint before";
    // At 2x, 85 x 85 cells show.
    view.cellOrigin = {83, 83};
    view.cellSize = 2;
    form.box.setView(view);
    settle();
    ASSERT_EQ(g_made.size(), 1u);
    EXPECT_EQ(g_made[0].width, 85);
    EXPECT_EQ(g_made[0].height, 85);
    form.hide();
    EXPECT_NE(std::find(g_deleted.begin(), g_deleted.end(), g_made[0].bitmap), g_deleted.end());
  }
  form.show();
  settle();
  const std::vector<DWORD> pixels = drawn();
  EXPECT_EQ(At(pixels, 83, 83), PatternAt(8, 6)) << "drawn again once shown";
  EXPECT_EQ(At(pixels, 83 - 2 * 8, 83), PatternAt(0, 6));
}

}  // namespace
}  // namespace zk::win32
