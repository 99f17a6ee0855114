#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/splash.h"
#include "app_shell_fixture.h"
#include "notice/notice_settings.h"

namespace zk {
namespace {

class Splash : public AppShell {
 protected:
  // A draw of r in [0, 1) picks the effect.
  void show(double r) {
    backend.randomValues.push_back(r);
    ShowSplash(app, "サーバーにアクセスしています…");
    ASSERT_TRUE(app.frmLogo.loaded());
  }
  static double drawFor(int effect) { return (effect - 0.5) / 6; }
  void tick(int times = 1) {
    for (int i = 0; i < times; ++i) backend.tickTimers(desktop);
  }
  // Ticks until the splash closes; the tick it closed on.
  int tickUntilClosed() {
    for (int t = app.frmLogo.tickCounter + 1; t < 200; ++t) {
      tick();
      if (!app.frmLogo.loaded()) return t;
    }
    return -1;
  }
  FrmLogo& f = app.frmLogo;
};

TEST_F(Splash, StandsCentredAndTopMostWithoutBorderOrTaskbarButton) {
  show(0);
  EXPECT_EQ(f.width(), 6285);
  EXPECT_EQ(f.height(), 1800);
  // Centred on the 28800 x 16200 twips of the screen: left 11257.5 twips,
  // which the window system keeps at pixel 751; top 7200, pixel 480.
  EXPECT_EQ(f.left(), 11265);
  EXPECT_EQ(f.top(), 7200);
  EXPECT_GE(backend.record(f).topmostCalls, 1);
  EXPECT_EQ(f.borderStyle, ui::BorderStyle::None);
  EXPECT_FALSE(f.showInTaskbar);
  EXPECT_EQ(f.lblMsg.caption(), "サーバーにアクセスしています…");
  EXPECT_TRUE(f.Timer1.running());
  EXPECT_EQ(f.Timer1.interval(), 30);
}

TEST_F(Splash, DrawsEachEffectWithEqualChances) {
  const std::pair<double, int> draws[] = {{0.0, 1},    {0.1666, 1}, {0.1667, 2},    {0.5, 4},
                                          {0.8333, 5}, {0.8334, 6}, {0.99999994, 6}};
  for (const auto& [r, effect] : draws) {
    show(r);
    EXPECT_EQ(f.effect, effect) << r;
    f.unload();
    f.closedOnce = false;
  }
}

TEST_F(Splash, EffectOneShortensTheWindowFromTheBottomAndClosesOnTick53) {
  show(drawFor(1));
  tick(20);
  EXPECT_EQ(f.height(), 1800) << "nothing happens in the first 20 ticks";
  const std::pair<int, int> heights[] = {{21, 1595}, {22, 1595}, {23, 1495}, {24, 1495}, {52, 95}};
  for (const auto& [at, height] : heights) {
    tick(at - f.tickCounter);
    EXPECT_EQ(f.height(), height) << "tick " << at;
  }
  EXPECT_EQ(backend.record(f).regionCalls, 0) << "effect 1 applies no mask";
  EXPECT_EQ(tickUntilClosed(), 53);
}

// At 15 twips a pixel, 173.5 twips are 11.57 pixels: a window of whole
// pixels narrows by 12 of them (180 twips) on every tick, from 419 pixels
// (6285 twips) to 59 (885).
TEST_F(Splash, EffectFiveNarrowsBy173AndAHalfTwipsAsPixelsAllowAndClosesOnTick51) {
  show(drawFor(5));
  tick(20);
  const std::pair<int, int> widths[] = {{21, 6105}, {22, 5925}, {23, 5745}, {35, 3585}, {50, 885}};
  for (const auto& [at, width] : widths) {
    tick(at - f.tickCounter);
    EXPECT_EQ(f.width(), width) << "tick " << at;
  }
  EXPECT_EQ(backend.record(f).regionCalls, 30);
  EXPECT_EQ(tickUntilClosed(), 51);
}

// At 15 twips a pixel, 100 twips are 6.67 pixels: the window lowers by 7
// of them (105 twips) on every tick, from 120 pixels (1800 twips) to 8 (120).
TEST_F(Splash, EffectSixLowersBy100TwipsAsPixelsAllowAndClosesOnTick37) {
  show(drawFor(6));
  tick(20);
  const std::pair<int, int> heights[] = {{21, 1695}, {22, 1590}, {23, 1485}, {30, 750}, {36, 120}};
  for (const auto& [at, height] : heights) {
    tick(at - f.tickCounter);
    EXPECT_EQ(f.height(), height) << "tick " << at;
  }
  EXPECT_EQ(tickUntilClosed(), 37);
}

struct MaskCase {
  int effect;
  ui::WindowRegion first;  // after the first animated tick
  int closesOn;
};

void PrintTo(const MaskCase& c, std::ostream* os) { *os << "effect " << c.effect; }

class SplashMask : public Splash, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(SplashMask, CutsTheMaskOutOfTheWindowFromItsOwnEdges) {
  const MaskCase& c = GetParam();
  show(drawFor(c.effect));
  tick(21);
  ASSERT_TRUE(f.windowRegion().has_value());
  EXPECT_EQ(*f.windowRegion(), c.first);
  EXPECT_EQ(backend.record(f).regionCalls, 1);
  EXPECT_EQ(tickUntilClosed(), c.closesOn);
}

// At 15 twips a pixel the window is 419 x 120 pixels.
INSTANTIATE_TEST_SUITE_P(
    Effects, SplashMask,
    ::testing::Values(MaskCase{2, {{0, 0, 419, 120}, {0, 0, 23, 121}}, 53},     // from the left edge
                      MaskCase{3, {{0, 0, 419, 120}, {396, 0, 815, 121}}, 53},  // from the right edge
                      MaskCase{4, {{0, 0, 419, 120}, {0, 0, 419, 7}}, 53},      // from the top
                      MaskCase{5, {{0, 0, 407, 120}, {0, 0, 12, 120}}, 51},
                      MaskCase{6, {{0, 0, 419, 113}, {0, 0, 419, 7}}, 37}));

TEST_F(Splash, AClickOnTheWindowOrEitherLabelClosesItAtOnce) {
  const std::pair<const char*, std::function<void()>> clicks[] = {
      {"window", [&] { backend.mouseDown(f, ui::kLeftButton); }},
      {"Label1", [&] { f.Label1.onClick(); }},
      {"lblMsg", [&] { f.lblMsg.onClick(); }},
  };
  for (const auto& [where, click] : clicks) {
    SCOPED_TRACE(where);
    f.closedOnce = false;
    show(drawFor(4));
    tick(5);
    click();
    EXPECT_FALSE(f.loaded());
  }
  f.closedOnce = false;
  show(drawFor(4));
  backend.mouseDown(f, ui::kRightButton);
  EXPECT_TRUE(f.loaded()) << "only the left button clicks";
}

// Nothing of any effect shows before tick 21; a click up to then closes
// the window as it was laid out.
TEST_F(Splash, AClickBeforeItsEffectBeginsClosesItUnchangedWhicheverEffectWasDrawn) {
  for (int effect = 1; effect <= 6; ++effect) {
    for (const int ticks : {0, 20}) {
      SCOPED_TRACE(testing::Message() << "effect " << effect << ", click after tick " << ticks);
      f.closedOnce = false;
      const int regionCalls = backend.record(f).regionCalls;
      show(drawFor(effect));
      tick(ticks);
      EXPECT_EQ(f.width(), 6285);
      EXPECT_EQ(f.height(), 1800);
      backend.mouseDown(f, ui::kLeftButton);
      EXPECT_FALSE(f.loaded());
      tick(60);
      EXPECT_FALSE(f.loaded());
      EXPECT_EQ(backend.record(f).regionCalls, regionCalls) << "no mask was ever cut";
    }
  }
}

TEST_F(Splash, NeverComesBackOnceClosed) {
  show(drawFor(2));
  f.Label1.onClick();
  ASSERT_FALSE(f.loaded());

  SetSplashStatus(app, "アプリケーションデータの設定中…");
  EnableSplashTimer(app);
  ShowSplash(app, "again");
  tick(60);
  EXPECT_FALSE(f.loaded());
  EXPECT_EQ(backend.record(f).created, 1);
}

TEST_F(Splash, OutlivesTheStartUpAndClosesItselfAfterwards) {
  storeSettings("1,80,0,0,0,1,0,1.00,0,0,0,0,0,1");
  backend.randomValues.push_back(drawFor(6));
  StartProgram(app);
  ASSERT_TRUE(f.loaded());
  EXPECT_EQ(f.lblMsg.caption(), "アプリケーションデータの設定中…");
  EXPECT_EQ(tickUntilClosed(), 37);
  EXPECT_TRUE(app.frmMain.loaded());
}

// The status lines the splash shows through the start-up, as the user
// reads them: the server is named only when there is one to ask.
struct StatusCase {
  const char* what;
  const char* server;  // ZELKORA_NOTICE_SERVER for the run
  std::vector<std::string> shown;
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.what; }

class SplashStatus : public AppShell, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(SplashStatus, SaysOnlyWhatTheStartUpDoes) {
  storeSettings("1,80,0,0,0,1,0,1.00,0,0,0,0,0,1");
  backend.environment[kNoticeServerVariable] = GetParam().server;
  std::vector<std::string> shown;
  const auto look = [&] {
    if (!app.frmLogo.loaded()) return;
    const std::string& status = app.frmLogo.lblMsg.caption();
    if (shown.empty() || shown.back() != status) shown.push_back(status);
  };
  backend.onYield = look;
  backend.onHttpWait = look;
  StartProgram(app);
  look();
  EXPECT_EQ(shown, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Table, SplashStatus,
                         ::testing::Values(StatusCase{"a server",
                                                      "http://127.0.0.1:8123",
                                                      {"サーバーにアクセスしています…",
                                                       "アプリケーションデータの設定中…"}},
                                           StatusCase{"none", "", {"アプリケーションデータの設定中…"}},
                                           StatusCase{"none that can be asked",
                                                      "notice.example.com",
                                                      {"アプリケーションデータの設定中…"}}));

}  // namespace
}  // namespace zk
