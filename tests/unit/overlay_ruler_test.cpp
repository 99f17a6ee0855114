#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "overlay/tools/ruler.h"
#include "overlay_fixture.h"

namespace zk {
namespace {

std::string Ends(const ui::Line& l) {
  char text[96];
  std::snprintf(text, sizeof text, "(%g,%g)-(%g,%g)%s", l.x1(), l.y1(), l.x2(), l.y2(),
                l.visible() ? "" : " hidden");
  return text;
}

struct RulerSession : ::testing::Test, OverlaySession {
  RulerSession() { open(); }
  FrmScale& scale() { return app.frmScale; }
  void toggle() { app.frmMnu.mnuRuler.click(); }
  void tick() { backend.tickTimers(desktop); }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) tick();
  }
  void moveMouse(int x, int y) {
    backend.cursor = {x, y};
    backend.mouseMove(scale());
  }
};

TEST_F(RulerSession, EachTickPutsTheCrosshairOnThePointerFromEdgeToEdge) {
  toggle();
  backend.cursor = {100, 50};
  tick();
  EXPECT_EQ(Ends(scale().LineX), "(0,750)-(28800,750)");
  EXPECT_EQ(Ends(scale().LineY), "(1500,0)-(1500,16200)");
  EXPECT_EQ(app.scaleState.clickX, 1500);
  EXPECT_EQ(app.scaleState.clickY, 750);
}

TEST_F(RulerSession, TheMenuItemTogglesLinesTimerCheckMarkAndSetting) {
  backend.cursor = {100, 50};
  toggle();
  EXPECT_TRUE(app.frmMnu.mnuRuler.checked());
  EXPECT_EQ(app.settings.rulerShown, 1);
  EXPECT_TRUE(scale().Timer1.running());
  EXPECT_EQ(scale().Timer1.interval(), RulerPace::kMovingMs);
  // Shown at once across the overlay; the cross point comes with the next tick.
  EXPECT_EQ(Ends(scale().LineX), "(0,0)-(28800,0)");
  EXPECT_EQ(Ends(scale().LineY), "(0,0)-(0,16200)");

  tick();
  toggle();
  EXPECT_FALSE(app.frmMnu.mnuRuler.checked());
  EXPECT_EQ(app.settings.rulerShown, 0);
  EXPECT_FALSE(scale().Timer1.running());
  EXPECT_EQ(Ends(scale().LineX), "(0,750)-(28800,750) hidden");
  EXPECT_EQ(Ends(scale().LineY), "(1500,0)-(1500,16200) hidden");
}

TEST_F(RulerSession, ATickThatFindsTheRulerOffStopsTheTimerAndStillMovesTheLines) {
  toggle();
  app.settings.rulerShown = 0;
  backend.cursor = {100, 50};
  tick();
  EXPECT_FALSE(scale().Timer1.running());
  EXPECT_EQ(Ends(scale().LineX), "(0,750)-(28800,750)");
}

TEST_F(RulerSession, SurvivesClosingTheOverlayAndShowsAtTheNextOpening) {
  toggle();
  CloseOverlay(app);
  open();
  EXPECT_TRUE(app.frmMnu.mnuRuler.checked());
  EXPECT_EQ(app.settings.rulerShown, 1);
  EXPECT_TRUE(scale().LineX.visible());
  EXPECT_TRUE(scale().Timer1.running());
  EXPECT_EQ(scale().Timer1.interval(), RulerPace::kMovingMs);
}

TEST_F(RulerSession, TicksSlowlyOnceThePointerHasRestedAndFastAgainWhenItMoves) {
  backend.cursor = {100, 50};
  toggle();
  ticks(RulerPace::kStillTicksBeforeRest - 1);
  EXPECT_EQ(scale().Timer1.interval(), RulerPace::kMovingMs) << "not yet half a second at rest";
  tick();
  EXPECT_EQ(scale().Timer1.interval(), RulerPace::kRestingMs);
  ticks(20);
  EXPECT_EQ(scale().Timer1.interval(), RulerPace::kRestingMs) << "stays slow while the pointer rests";

  // Outside the overlay's reach (over the result window, in a menu) only the slow tick sees it move.
  backend.cursor = {300, 200};
  tick();
  EXPECT_EQ(scale().Timer1.interval(), RulerPace::kMovingMs);
  EXPECT_EQ(scale().LineY.x1(), 4500);
  tick();
  EXPECT_EQ(scale().Timer1.interval(), RulerPace::kMovingMs) << "the count starts again";
}

TEST_F(RulerSession, AMouseMessageWakesARestingRulerAtOnce) {
  backend.cursor = {100, 50};
  toggle();
  ticks(RulerPace::kStillTicksBeforeRest);
  ASSERT_EQ(scale().Timer1.interval(), RulerPace::kRestingMs);

  moveMouse(100, 50);  // a message with the pointer where it was
  EXPECT_EQ(scale().Timer1.interval(), RulerPace::kRestingMs);
  moveMouse(120, 60);
  EXPECT_EQ(scale().Timer1.interval(), RulerPace::kMovingMs);
  EXPECT_EQ(Ends(scale().LineX), "(0,900)-(28800,900)") << "the lines are there before the next tick";
}

TEST_F(RulerSession, MouseMessagesDoNothingWhileTheRulerIsOff) {
  moveMouse(120, 60);
  EXPECT_FALSE(scale().Timer1.running());
  EXPECT_EQ(Ends(scale().LineX), "(0,0)-(0,0) hidden");
}

TEST_F(RulerSession, ATickAtRestRepaintsNothingAndAMoveOnlyTheTwoLinesStrips) {
  backend.cursor = {100, 50};
  toggle();
  tick();
  backend.takeDamage(scale());
  tick();
  EXPECT_TRUE(backend.takeDamage(scale()).empty());

  backend.cursor = {101, 52};
  tick();
  const std::vector<PixelRect> strips = backend.takeDamage(scale());
  ASSERT_EQ(strips.size(), 4u) << "old and new place of each line";
  for (const PixelRect& r : strips) {
    const int thin = std::min(r.right - r.left, r.bottom - r.top);
    EXPECT_LE(thin, 3) << "a strip one line wide, padded by the pen";
  }
}

}  // namespace
}  // namespace zk
