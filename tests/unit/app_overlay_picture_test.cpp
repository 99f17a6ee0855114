#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/startup.h"
#include "app/wiring.h"
#include "overlay/overlay.h"
#include "platform/headless/headless_backend.h"
#include "platform/ui/desktop.h"
#include "program/app.h"
#include "unit/temp_dir.h"

namespace zk {
namespace {

constexpr int kKeyF5 = 0x74;
const MonitorList kTwoMonitors = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96, true},
                                  {{1920, 0, 3200, 1024}, {1920, 0, 3200, 1024}, 96, false}};

// A started program (its splash gone, unless asked to stay) on two
// monitors, with the main window in the tray, over a white screen.
struct PictureSession {
  explicit PictureSession(bool splashGone = true) {
    WireProgram(app);
    std::filesystem::create_directory(temp.path / "zelkora");
    backend.folder = Utf8String(temp.path / "zelkora");
    std::ofstream(Utf8Path(backend.folder + "\\AppData.dat"), std::ios::binary)
        << "1,80,0,0,0,1,0,1.00,0,0,0,0,0,1\r\n";
    backend.monitorList = kTwoMonitors;
    backend.screenPicture = Picture::Filled(3200, 1080, 0xFFFFFF);
    StartProgram(app);
    for (int tick = 0; splashGone && tick < 100 && app.frmLogo.loaded(); ++tick) backend.tickTimers(desktop);
  }
  void open() { OpenOverlay(app); }
  void openOptions() { app.frmMnu.mnuOptions.click(); }
  void chooseOtherScreensAndOk() {
    app.frmOptions.optScreensAll.setValue(true);
    app.frmOptions.cmdOK.click();
  }

  TempDir temp{"zelkora-picture-"};
  HeadlessBackend backend;
  ui::Desktop desktop{backend, backend};
  App app{desktop};
};

// Every way a picture of the screen is taken while windows of the program
// are up: the picture holds none of them (the loupe would magnify it, and
// snapping and the gap trace catch on its edges), and no picture is taken
// while a message box is up, which cannot step aside.
TEST(OverlayPicture, HoldsNoWindowOfTheProgramHoweverItIsTaken) {
  struct Case {
    const char* what;
    std::function<void(PictureSession&)> before;
    std::function<void(PictureSession&)> take;
    bool takesOne;  // false: the picture there was stays
    bool splashUp = false;
  };
  const Case cases[] = {
      {"OK in the options window with other screens", [](PictureSession& s) { s.open(); },
       [](PictureSession& s) {
         s.openOptions();
         s.chooseOtherScreensAndOk();
       },
       true},
      {"F5 with the options window open beside the overlay",
       [](PictureSession& s) {
         s.open();
         s.openOptions();
       },
       [](PictureSession& s) { s.app.frmScale.onKeyDown(kKeyF5, 0); }, true},
      {"F5 with the history window and the result window open",
       [](PictureSession& s) {
         s.open();
         s.app.frmMnu.mnuHistory2.click();
         s.app.frmMessage.show();
       },
       [](PictureSession& s) { s.app.frmMnu.mnuRetake.click(); }, true},
      {"the overlay opened by the button of the main window shown from the tray",
       [](PictureSession& s) { s.app.frmMain.onTrayMessage(513, ui::kLeftButton); },
       [](PictureSession& s) { s.app.frmMain.Command2.click(); }, true},
      {"the overlay opened by the hot key while the splash is still up", [](PictureSession&) {},
       [](PictureSession& s) { s.app.frmMain.onHotKey(1); }, true, true},
      {"the overlay opened from the tray with the options window open",
       [](PictureSession& s) { s.openOptions(); },
       [](PictureSession& s) { s.app.frmMnu.mnuScaleStartUp.click(); }, true},
      {"a display change with the options and history windows open",
       [](PictureSession& s) {
         s.open();
         s.openOptions();
         s.app.frmMnu.mnuHistory2.click();
       },
       [](PictureSession& s) { s.backend.changeMonitors(s.desktop, {kTwoMonitors[0]}); }, true},
      {"a display change while a message box is up",
       [](PictureSession& s) {
         s.open();
         s.backend.whileMessageShown = [&s](const std::string&) {
           s.backend.changeMonitors(s.desktop, {kTwoMonitors[0]});
         };
       },
       [](PictureSession& s) { s.app.showMessage("?", MessageIcon::Information); }, false},
      {"a display change while the known-length dialog is up",
       [](PictureSession& s) {
         s.open();
         s.backend.modalScripts.push_back(
             [&s](ui::Form&) { s.backend.changeMonitors(s.desktop, {kTwoMonitors[0]}); });
       },
       [](PictureSession& s) { s.app.frmMnu.mnuKnownLength.click(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PictureSession s(!c.splashUp);
    c.before(s);
    const std::size_t before = s.backend.shownInPictures.size();
    c.take(s);
    for (std::size_t i = before; i < s.backend.shownInPictures.size(); ++i)
      EXPECT_EQ(s.backend.shownInPictures[i], std::vector<std::string>{}) << "picture " << i;
    EXPECT_EQ(s.backend.shownInPictures.size() > before, c.takesOne);
    EXPECT_TRUE(s.app.frmScale.visible());
  }
}

// The overlay follows a choice of screens made in the options window with
// a picture of what it covers now, the options window gone from it.
TEST(OverlayPicture, OkInTheOptionsWindowClosesItBeforeTheOverlayTakesItsNewPicture) {
  PictureSession s;
  s.open();
  s.openOptions();
  const std::size_t before = s.backend.picturesTaken.size();
  s.chooseOtherScreensAndOk();
  ASSERT_EQ(s.backend.picturesTaken.size(), before + 1);
  EXPECT_FALSE(s.app.frmOptions.loaded());
  EXPECT_EQ(s.backend.picturedAreas.back(), s.app.overlayScreens.covered);
  EXPECT_EQ(s.app.placementAids.picture->view().bounds(), (PixelRect{0, 0, 3200, 1080}));
}

}  // namespace
}  // namespace zk
