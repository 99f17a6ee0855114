/*
 * Draws a text shape on a real window and checks its pixels, its update region and its mouse
 * behaviour. The fixture loads a borderless form holding one plate, and each window test first
 * calls fit(), which sizes the plate from the measured text and returns the pixel rectangle it
 * should cover. That rectangle is then the yardstick, either for the pixels drawn() prints to a
 * canvas or for the region RepaintsJust() reads back. The last test only measures text, against
 * the loupe's constants.
 */
#include "platform/ui/text_shape.h"

#include <algorithm>
#include <string>
#include <vector>

#include "canvas.h"
#include "program/frm_loupe.h"
#include "win32_fixture.h"

namespace zk::win32 {
namespace {

constexpr int kWidth = 400, kHeight = 200;
// Pixels are compared as 0x00RRGGBB while the form's colours are set as 0x00BBGGRR, so the ink set
// as 0x00FFFF is looked for as 0xFFFF00. White and the plate's grey read the same both ways.
constexpr DWORD kWhite = 0xFFFFFF, kPlate = 0x202020, kInk = 0xFFFF00;

class PlateForm : public ui::Form {
 public:
  PlateForm(ui::Desktop& d, double tppX, double tppY) : ui::Form(d, "frmPlate"), plate(*this, "txtPlate") {
    borderStyle = ui::BorderStyle::None;
    move(0, 0, PixelsToTwips(kWidth, tppX), PixelsToTwips(kHeight, tppY));
    noActivate = true;
    setBackColor(0xFFFFFF);
    plate.setPlateColor(0x202020);
    plate.setForeColor(0x00FFFF);  // 0x00BBGGRR: yellow
    finishDesign();
  }
  ui::TextShape plate;
};

// The window's update region is the two rectangles, and nothing more.
bool RepaintsJust(HWND hwnd, const RECT& a, const RECT& b) {
  // GetUpdateRgn copies into a region that must already exist, hence the empty one. Regions are
  // compared because GetUpdateRect gives only the bounding box, which would also cover the
  // untouched area between two distant plates.
  HRGN damaged = CreateRectRgn(0, 0, 0, 0);
  HRGN expected = CreateRectRgnIndirect(&a);
  HRGN added = CreateRectRgnIndirect(&b);
  CombineRgn(expected, expected, added, RGN_OR);
  const bool same = GetUpdateRgn(hwnd, damaged, FALSE) != NULLREGION && EqualRgn(damaged, expected);
  DeleteObject(added);
  DeleteObject(expected);
  DeleteObject(damaged);
  return same;
}

struct TextShapeWindow : Win32Desktop {
  // Built after the base's desktop and backend, which it uses. The destructor below unloads it
  // while both still exist.
  PlateForm form{desktop, backend.twipsPerPixelX(), backend.twipsPerPixelY()};
  HWND hwnd = nullptr;

  void SetUp() override {
    form.load();
    hwnd = HandleOf(form);
    ASSERT_TRUE(hwnd);
  }
  ~TextShapeWindow() override { form.unload(); }

  int twipsX(int px) const { return PixelsToTwips(px, backend.twipsPerPixelX()); }
  int twipsY(int px) const { return PixelsToTwips(px, backend.twipsPerPixelY()); }
  // The plate fitted to its text at (x, y), with `inset` pixels all round.
  RECT fit(int x, int y, const std::string& text, int inset) {
    // Text measuring 100 by 16 with inset 4 at (30, 20) gives a plate of 108 by 24 and the
    // rectangle {30, 20, 138, 44}, right and bottom exclusive.
    const ui::TextExtent e = backend.textExtent(text);
    form.plate.setText(text);
    form.plate.setInsetTwips(twipsX(inset));
    form.plate.move(twipsX(x), twipsY(y), twipsX(e.width + 2 * inset), twipsY(e.height + 2 * inset));
    return RECT{x, y, x + e.width + 2 * inset, y + e.height + 2 * inset};
  }
  std::vector<DWORD> drawn() {
    Canvas canvas(kWidth, kHeight);
    canvas.print(hwnd);
    std::vector<DWORD> pixels = canvas.pixels();
    // The top byte carries no colour, so it is cleared before comparing with the constants.
    for (DWORD& p : pixels) p &= 0xFFFFFF;
    return pixels;
  }
};

TEST_F(TextShapeWindow, DrawsItsLinesOnItsPlateWithinTheExtentItMeasures) {
  const std::string oneLine = "24.18745 [mm]";
  const std::string text = oneLine + "\nΔX 16.79684 [mm]";
  const ui::TextExtent one = backend.textExtent(oneLine), both = backend.textExtent(text);
  ASSERT_GT(one.width, 0);
  EXPECT_EQ(both.height, 2 * one.height) << "two lines";
  EXPECT_GT(both.width, one.width) << "the wider second line";

  constexpr int kInset = 4;
  const RECT plate = fit(30, 20, text, kInset);
  const RECT inner{plate.left + kInset, plate.top + kInset, plate.right - kInset, plate.bottom - kInset};
  const std::vector<DWORD> pixels = drawn();
  // Starts inside out so that the first inked pixel sets all four sides; with no ink, left stays
  // above right and the assertion below fails.
  RECT ink{kWidth, kHeight, 0, 0};
  int strays = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const DWORD p = pixels[static_cast<size_t>(y) * kWidth + x];
      const POINT at{x, y};
      if (!PtInRect(&plate, at)) {
        if (p != kWhite) ++strays;
      } else if (p != kPlate) {
        if (!PtInRect(&inner, at)) ++strays;
        // The added 1 keeps right and bottom exclusive: a lone pixel at (40, 30) gives {40, 30,
        // 41, 31}.
        ink = {std::min(ink.left, static_cast<LONG>(x)), std::min(ink.top, static_cast<LONG>(y)),
               std::max(ink.right, static_cast<LONG>(x + 1)), std::max(ink.bottom, static_cast<LONG>(y + 1))};
      }
    }
  EXPECT_EQ(strays, 0) << "pixels off the plate, or in its inset, that are not the back colour";
  ASSERT_LT(ink.left, ink.right) << "no text on the plate";
  EXPECT_GT(std::count(pixels.begin(), pixels.end(), kInk), 0) << "the text in its own colour";
  EXPECT_GT(ink.bottom - ink.top, one.height) << "both lines show";
  EXPECT_GT(ink.right - ink.left, both.width / 2);
}

TEST_F(TextShapeWindow, AChangeRepaintsItsOldAndItsNewPlateAndNothingElse) {
  const RECT before = fit(30, 20, "1440 [Twip]", 3);
  ShowWindow(hwnd, SW_SHOWNA);
  settle();
  // Empties the update region, so what is found later comes from the change alone.
  ValidateRect(hwnd, nullptr);

  form.plate.setText("1440 [Twip]");
  RECT update{};
  EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE)) << "the same text repaints nothing";

  const RECT after = fit(200, 120, "2880.5 [Twip]", 3);
  EXPECT_TRUE(RepaintsJust(hwnd, before, after));
}

// Changed by a handler (the overlay's timer moves it at every tick), the two
// plates go to the window system with the lines when the handler returns.
TEST_F(TextShapeWindow, AChangeInsideAMessageRepaintsItsOldAndNewPlateWhenTheMessageEnds) {
  const RECT before = fit(30, 20, "1440 [Twip]", 3);
  ShowWindow(hwnd, SW_SHOWNA);
  settle();
  ValidateRect(hwnd, nullptr);
  RECT after{};
  RECT midway{};
  form.onMouseDown = [&](const ui::MouseEvent&) {
    after = fit(200, 120, "2880.5 [Twip]", 3);
    GetUpdateRect(hwnd, &midway, FALSE);
  };
  // SendMessageW returns only after the handler has run, so both rectangles are filled by then.
  // The point (5, 5) lies off the plate.
  SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_TRUE(IsRectEmpty(&midway)) << "nothing asked of the window system yet";
  EXPECT_TRUE(RepaintsJust(hwnd, before, after));
}

TEST_F(TextShapeWindow, TheMouseGoesThroughItToTheForm) {
  fit(30, 20, "ΔY 0 [mm]", 2);
  int downs = 0;
  form.onMouseDown = [&](const ui::MouseEvent&) { ++downs; };
  ShowWindow(hwnd, SW_SHOWNA);
  settle();
  // The point (35, 25) lies on the plate, whose corner is at (30, 20).
  SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(35, 25));
  EXPECT_EQ(downs, 1);
}

// The loupe keeps a strip of its own for the live readout's three lines.
TEST_F(TextShapeWindow, TheLoupesReadoutStripHoldsThreeLinesOfTheFont) {
  const ui::TextExtent lines = backend.textExtent("1414.214 [Twip]\nΔX 1000 [Twip]\nΔY 1000 [Twip]");
  EXPECT_LE(lines.height, TwipsToPixels(FrmLoupe::kLiveStripTwips - 30, backend.twipsPerPixelY()));
  EXPECT_LE(lines.width, TwipsToPixels(FrmLoupe::kViewTwips - 120, backend.twipsPerPixelX()));
}

}  // namespace
}  // namespace zk::win32
