#include <algorithm>
#include <tuple>
#include <vector>

#include "canvas.h"
#include "platform/ui/picture_box.h"
#include "program/frm_loupe.h"
#include "win32_fixture.h"

namespace zk::win32 {
namespace {

// A window beside the pointer: never activated, click-through, top-most,
// off the taskbar, with a picture box filling it.
class ToolForm : public ui::Form {
 public:
  explicit ToolForm(ui::Desktop& d) : ui::Form(d, "frmTool"), picture(*this, "picView") {
    borderStyle = ui::BorderStyle::None;
    noActivate = true;
    clickThrough = true;
    setCaption("Zelkora ルーペ");
    move(0, 0, 2520, 2520);
    picture.move(0, 0, 2520, 2520);
    finishDesign();
  }
  ui::PictureBox picture;
};

// A plain window beneath it.
class UnderForm : public ui::Form {
 public:
  explicit UnderForm(ui::Desktop& d) : ui::Form(d, "frmUnder") {
    borderStyle = ui::BorderStyle::None;
    noActivate = true;
    setBackColor(0x00FF00);
    finishDesign();
  }
};

struct ToolWindow : Win32Desktop {
  UnderForm under{desktop};
  ToolForm tool{desktop};
  HWND hwnd = nullptr;

  void SetUp() override {
    under.load();
    under.setTopmostPixels(300, 300, 400, 400);
    under.show();
    tool.load();
    hwnd = HandleOf(tool);
    ASSERT_TRUE(hwnd);
  }
  ~ToolWindow() override {
    tool.unload();
    under.unload();
  }
};

TEST_F(ToolWindow, IsNeverActivatedPassesTheMouseOnStaysOnTopAndStaysOffTheTaskbar) {
  const HWND active = GetActiveWindow(), foreground = GetForegroundWindow();
  tool.setTopmostPixels(400, 400, 168, 168);
  tool.show();
  settle();
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_EQ(GetActiveWindow(), active) << "showing it activated it";
  EXPECT_EQ(GetForegroundWindow(), foreground);
  const LONG exStyle = GetWindowLongW(hwnd, GWL_EXSTYLE);
  EXPECT_TRUE(exStyle & WS_EX_NOACTIVATE);
  EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
  EXPECT_TRUE(exStyle & WS_EX_TRANSPARENT);
  EXPECT_TRUE(exStyle & WS_EX_LAYERED);
  EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW) << "not in the task switcher";
  EXPECT_FALSE(exStyle & WS_EX_APPWINDOW);
  EXPECT_NE(GetWindow(hwnd, GW_OWNER), nullptr) << "an owned window has no taskbar button";
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(hwnd, nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 255) << "opaque";
  EXPECT_EQ(SendMessageW(hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(hwnd),
                         MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
            MA_NOACTIVATE);
  EXPECT_EQ(WindowFromPoint(POINT{484, 484}), HandleOf(under)) << "the point belongs to the window beneath";
  wchar_t caption[32] = {};
  GetWindowTextW(hwnd, caption, 32);
  EXPECT_STREQ(caption, L"Zelkora ルーペ");
}

TEST_F(ToolWindow, KeepsItsStylesWhenItsOpacityIsSet) {
  tool.makeLayered(255);
  const LONG exStyle = GetWindowLongW(hwnd, GWL_EXSTYLE);
  EXPECT_TRUE(exStyle & WS_EX_NOACTIVATE);
  EXPECT_TRUE(exStyle & WS_EX_TRANSPARENT);
  EXPECT_TRUE(exStyle & WS_EX_LAYERED);
}

TEST_F(ToolWindow, TakesTheMouseWheelTurnsItIsSent) {
  std::vector<int> deltas;
  tool.onMouseWheel = [&](int delta, int) { deltas.push_back(delta); };
  SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(10, 10));
  SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-2 * WHEEL_DELTA)), MAKELPARAM(10, 10));
  SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, 30), MAKELPARAM(10, 10));
  EXPECT_EQ(deltas, (std::vector<int>{120, -240, 30}));
}

// The loupe laid out for a monitor of 144 dpi beside a primary of the
// screen's DPI draws its labels in the font of 144 dpi, as its size is.
struct LoupeTexts : Win32Desktop {
  static constexpr int kWidth = 400, kHeight = 500;
  FrmLoupe loupe{desktop};

  void SetUp() override {
    loupe.load();
    ASSERT_TRUE(HandleOf(loupe));
    loupe.move(0, 0, PixelsToTwips(kWidth, backend.twipsPerPixelX()),
               PixelsToTwips(kHeight, backend.twipsPerPixelY()));
    loupe.lblPlace.setCaption("3000, 500");
    loupe.txtLive.setText("1414 [Pixel]");
    loupe.txtLive.setVisible(true);
  }
  ~LoupeTexts() override { loupe.unload(); }

  // How many rows of the control's place hold a pixel of its text: the
  // height of its letters.
  int inkRows(const std::vector<DWORD>& pixels, const ui::Control& c) {
    const int left = TwipsToPixels(c.left(), backend.twipsPerPixelX());
    const int top = TwipsToPixels(c.top(), backend.twipsPerPixelY());
    const int right = std::min(kWidth, left + TwipsToPixels(c.width(), backend.twipsPerPixelX()));
    const int bottom = std::min(kHeight, top + TwipsToPixels(c.height(), backend.twipsPerPixelY()));
    int rows = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if ((pixels[static_cast<size_t>(y) * kWidth + x] & 0xFFFFFF) != FrmLoupe::kStripColour) {
          ++rows;
          break;
        }
    return rows;
  }
  std::vector<DWORD> drawn() {
    Canvas canvas(kWidth, kHeight);
    canvas.print(HandleOf(loupe));
    return canvas.pixels();
  }
};

TEST_F(LoupeTexts, LaidOutForAMonitorOfHigherDpiItsLabelsTakeThatDpi) {
  const std::vector<DWORD> before = drawn();
  const int place = inkRows(before, loupe.lblPlace), live = inkRows(before, loupe.txtLive);
  ASSERT_GT(place, 0);
  ASSERT_GT(live, 0);
  loupe.show();
  settle();
  ValidateRect(HandleOf(loupe), nullptr);
  loupe.layOut(1.5);
  RECT update{};
  EXPECT_TRUE(GetUpdateRect(HandleOf(loupe), &update, FALSE)) << "drawn again in the larger font";
  const std::vector<DWORD> after = drawn();
  for (const auto& [name, at96, now] : {std::tuple{"lblPlace", place, inkRows(after, loupe.lblPlace)},
                                        std::tuple{"txtLive", live, inkRows(after, loupe.txtLive)}}) {
    SCOPED_TRACE(name);
    EXPECT_GE(now * 10, at96 * 13) << at96 << " rows before, " << now << " after";
    EXPECT_LE(now * 10, at96 * 17) << at96 << " rows before, " << now << " after";
  }
}

}  // namespace
}  // namespace zk::win32
