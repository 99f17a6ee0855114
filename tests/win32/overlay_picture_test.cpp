#include <memory>
#include <optional>
#include <vector>

#include "app/wiring.h"
#include "overlay/overlay.h"
#include "platform/ui/controls.h"
#include "program/app.h"
#include "win32_fixture.h"

namespace zk::win32 {
namespace {

// Colours as the ui model writes them (0x00BBGGRR) and as the picture holds
// them (0x00RRGGBB).
constexpr ui::Colour kBeneath = 0x996633;
constexpr ScreenPixel kBeneathPixel = 0x336699, kColumnPixel = 0x000000;
constexpr int kColumnX = 700;

// The screen beneath the program: the whole primary in one colour but for a
// black column, in a window of its own desktop, as another program's is
// none of the program's forms.
class BeneathForm : public ui::Form {
 public:
  BeneathForm(ui::Desktop& d, double tppX, double tppY, int heightPx)
      : ui::Form(d, "frmBeneath"), column(*this, "shpColumn") {
    borderStyle = ui::BorderStyle::None;
    noActivate = true;
    setBackColor(kBeneath);
    column.move(PixelsToTwips(kColumnX, tppX), 0, PixelsToTwips(1, tppX), PixelsToTwips(heightPx, tppY));
    column.setFilled(true);
    column.setFillColor(0x000000);
    finishDesign();
  }
  ui::Shape column;
};

// The overlay open over the pattern, with the options window opened over
// it as the tray menu opens it.
struct OverlayPictureOnWin32 : Win32Desktop {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  BeneathForm beneath{desktop, backend.twipsPerPixelX(), backend.twipsPerPixelY(), height};
  ui::Desktop programDesktop{backend, backend};
  App app{programDesktop};

  void SetUp() override {
    beneath.load();
    beneath.setTopmostPixels(0, 0, width, height);
    showInactive(beneath);
    WireProgram(app);
    app.settings.scaleAlpha = 80;
    app.settings.pointWidth = 1;
    app.frmMain.txtHosei.setText("1.00");
    app.frmMnu.load();
  }
  ~OverlayPictureOnWin32() override {
    app.appState.closing = 1;
    for (ui::Form* form : {static_cast<ui::Form*>(&app.frmOptions), static_cast<ui::Form*>(&app.frmScale),
                           static_cast<ui::Form*>(&app.frmMnu)})
      form->unload();
    beneath.unload();
  }

  // The pixels of the picture within a rectangle that are not the pattern's.
  static int NotBeneath(const Picture& picture, const RECT& r) {
    int wrong = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        if (!picture.view().contains(x, y)) continue;
        const ScreenPixel expected = x == kColumnX ? kColumnPixel : kBeneathPixel;
        if ((picture.view().at(x, y) & 0xFFFFFFu) != expected) ++wrong;
      }
    return wrong;
  }
};

TEST_F(OverlayPictureOnWin32, OkInTheOptionsWindowRetakesThePictureWithoutTheOptionsWindowInIt) {
  OpenOverlay(app);
  settle();
  const std::shared_ptr<const Picture> first = app.placementAids.picture;
  ASSERT_TRUE(first);
  const RECT screen{0, 0, width, height};
  EXPECT_EQ(NotBeneath(*app.placementAids.picture, screen), 0) << "the picture as the overlay opened";

  app.frmMnu.mnuOptions.click();
  settle();
  ASSERT_TRUE(app.frmOptions.visible());
  RECT options{};
  ASSERT_TRUE(GetWindowRect(HandleOf(app.frmOptions), &options));
  const std::optional<Picture> seen = backend.takeScreenPicture({PixelRect{0, 0, width, height}});
  ASSERT_TRUE(seen);
  ASSERT_GT(NotBeneath(*seen, options), 0) << "the screen shows the options window";

  app.frmOptions.optScreensPointer.setValue(true);
  app.frmOptions.cmdOK.click();
  settle();
  EXPECT_FALSE(app.frmOptions.loaded());
  EXPECT_EQ(app.options.screens, ScreenChoice::Pointer);
  ASSERT_TRUE(app.placementAids.picture);
  ASSERT_NE(app.placementAids.picture, first) << "taken again";
  EXPECT_EQ(NotBeneath(*app.placementAids.picture, options), 0) << "the options window is in the picture";
  EXPECT_EQ(NotBeneath(*app.placementAids.picture, screen), 0) << "a window of the program is in the picture";
  EXPECT_TRUE(IsWindowVisible(HandleOf(app.frmScale))) << "the overlay came back";
}

}  // namespace
}  // namespace zk::win32
