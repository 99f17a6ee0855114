/*
 * Checks how a button release and the loss of the mouse capture reach a form's events. One form
 * counts both; a second one serves as the rival that takes the capture. Messages are sent, not
 * posted, so the counts stand as soon as the call returns.
 */
#include <string>

#include "win32_fixture.h"

namespace zk::win32 {
namespace {

class SurfaceForm : public ui::Form {
 public:
  explicit SurfaceForm(ui::Desktop& d) : ui::Form(d, "frmSurface") {
    borderStyle = ui::BorderStyle::None;
    noActivate = true;
    move(0, 0, 6000, 4500);
    finishDesign();
  }
};

struct HeldMouse : Win32Desktop {
  SurfaceForm form{desktop};
  SurfaceForm other{desktop};
  HWND hwnd = nullptr;
  int ups = 0, losses = 0;
  ui::MouseEvent up;

  void SetUp() override {
    form.onMouseUp = [this](const ui::MouseEvent& e) {
      ++ups;
      up = e;
    };
    form.onMouseCaptureLost = [this] { ++losses; };
    form.load();
    other.load();
    hwnd = HandleOf(form);
    ASSERT_TRUE(hwnd);
    ShowWindow(hwnd, SW_SHOWNA);
    settle();
  }
  ~HeldMouse() override {
    ReleaseCapture();
    other.unload();
    form.unload();
  }
};

TEST_F(HeldMouse, TheLeftButtonsReleaseReachesTheFormAtItsPoint) {
  // The point travels in pixels and arrives in twips: at 15 twips to the pixel, (30, 20) becomes
  // (450, 300).
  SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(30, 20));
  ASSERT_EQ(ups, 1);
  EXPECT_EQ(up.button, ui::kLeftButton);
  EXPECT_EQ(up.x, static_cast<float>(PixelsToTwips(30, backend.twipsPerPixelX())));
  EXPECT_EQ(up.y, static_cast<float>(PixelsToTwips(20, backend.twipsPerPixelY())));
}

TEST_F(HeldMouse, IsHeldUntilLetGoAndALossIsToldOnlyWhenAnotherWindowTakesIt) {
  form.captureMouse(true);
  EXPECT_EQ(GetCapture(), hwnd);
  // Windows reports a changed capture even to a window that releases it itself, so the form must
  // tell the two apart.
  form.captureMouse(false);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(losses, 0) << "letting go itself is no loss";

  form.captureMouse(true);
  SetCapture(HandleOf(other));
  EXPECT_EQ(losses, 1);
  ReleaseCapture();
  EXPECT_EQ(losses, 1) << "once";
}

}  // namespace
}  // namespace zk::win32
