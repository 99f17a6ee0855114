#include "platform/ui/picture_box.h"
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

}  // namespace
}  // namespace zk::win32
