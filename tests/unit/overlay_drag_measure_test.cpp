#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "overlay_fixture.h"
#include "program/markers.h"
#include "program/palette.h"

namespace zk {
namespace {

constexpr int kEscape = 0x1B, kCtrl = 2, kAlt = 4, kUnitPixel = 4;

// White, with a black rectangle from x 300 to 499 and y 200 to 299.
Picture Rectangle() {
  Picture p = Picture::Filled(1920, 1080, PixelOfRgb(255, 255, 255));
  for (int y = 200; y < 300; ++y)
    for (int x = 300; x < 500; ++x) p.set(x, y, 0);
  return p;
}

struct DragSession : OverlaySession {
  DragSession() {
    backend.screenPicture = Rectangle();
    app.settings.unitIndex = kUnitPixel;
    app.options.dragToMeasure = true;
  }
  void down(PixelPoint at, int shift = 0) {
    backend.cursor = at;
    backend.mouseDown(app.frmScale, ui::kLeftButton, at, shift);
  }
  void moveTo(PixelPoint at) {
    backend.cursor = at;
    backend.mouseMove(app.frmScale, ui::kLeftButton, at);
  }
  void up(PixelPoint at, int shift = 0) {
    backend.cursor = at;
    backend.mouseUp(app.frmScale, at, shift);
  }
  void drag(PixelPoint from, PixelPoint to) {
    down(from);
    moveTo(to);
    up(to);
  }
  std::string marker(int i) const { return DescribeMarker(app.frmScale, i); }
};

std::string At(PixelPoint p, ui::Colour colour) { return MarkerAt(p.x * 15.0f, p.y * 15.0f, colour); }

// Exactly what two clicks and "2点間の距離を計測" give: the markers, the result
// window's list, the clipboard and the history.
TEST(DragToMeasure, ADragPlacesMarkersOnItsEndsAndMeasuresAsTheStraightDistanceCommand) {
  const PixelPoint from{700, 600}, to{1000, 1000};
  DragSession dragged;
  dragged.open();
  dragged.drag(from, to);

  DragSession clicked;
  clicked.app.options.dragToMeasure = false;
  clicked.open();
  clicked.click(from.x, from.y);
  clicked.click(to.x, to.y);
  clicked.app.frmMnu.mnuDistance2p.click();

  EXPECT_EQ(dragged.app.frmMessage.Combo1.text(), "500 [Pixel]");
  for (int i = 0; i < 2; ++i) EXPECT_EQ(dragged.marker(i), clicked.marker(i)) << "marker " << i;
  EXPECT_EQ(dragged.app.frmMessage.Combo1.items(), clicked.app.frmMessage.Combo1.items());
  EXPECT_EQ(dragged.app.frmMessage.Combo1.text(), clicked.app.frmMessage.Combo1.text());
  EXPECT_EQ(dragged.backend.clipboard, clicked.backend.clipboard);
  ASSERT_EQ(dragged.app.history.entries().size(), 1u);
  EXPECT_EQ(dragged.app.history.entries(), clicked.app.history.entries());
  EXPECT_EQ(dragged.app.scaleState.clickCount, 0);
  EXPECT_FALSE(dragged.app.frmScale.lnDrag.visible());
  EXPECT_EQ(dragged.backend.mouseCapture(), nullptr) << "the mouse given back";
}

// Ctrl as the button comes up makes the drag a box: what two clicks and
// "2点を対角とする矩形を計測" give; Ctrl let go before then leaves it a line.
TEST(DragToMeasure, WithCtrlHeldAsTheButtonComesUpItMeasuresTheRectangleOfItsEnds) {
  const PixelPoint from{700, 600}, to{1000, 1000};
  struct Case {
    const char* what;
    int shiftDown, shiftUp;
    ui::MenuItem& (*command)(FrmMnu&);
    const char* current;
  };
  const Case cases[] = {
      {"Ctrl throughout", kCtrl, kCtrl, [](FrmMnu& m) -> ui::MenuItem& { return m.mnuDistanceRect; },
       "300 × 400 [Pixel]"},
      {"Ctrl pressed during the drag", 0, kCtrl, [](FrmMnu& m) -> ui::MenuItem& { return m.mnuDistanceRect; },
       "300 × 400 [Pixel]"},
      {"Ctrl with Alt", 0, kCtrl | kAlt, [](FrmMnu& m) -> ui::MenuItem& { return m.mnuDistanceRect; },
       "300 × 400 [Pixel]"},
      {"Ctrl let go before the end", kCtrl, 0, [](FrmMnu& m) -> ui::MenuItem& { return m.mnuDistance2p; },
       "500 [Pixel]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DragSession dragged;
    dragged.open();
    dragged.down(from, c.shiftDown);
    dragged.moveTo(to);
    dragged.up(to, c.shiftUp);

    DragSession clicked;
    clicked.app.options.dragToMeasure = false;
    clicked.open();
    clicked.click(from.x, from.y);
    clicked.click(to.x, to.y);
    c.command(clicked.app.frmMnu).click();

    EXPECT_EQ(dragged.app.frmMessage.Combo1.text(), c.current);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(dragged.marker(i), clicked.marker(i)) << "marker " << i;
    EXPECT_EQ(dragged.app.frmMessage.Combo1.items(), clicked.app.frmMessage.Combo1.items());
    EXPECT_EQ(dragged.backend.clipboard, clicked.backend.clipboard);
    ASSERT_EQ(dragged.app.history.entries().size(), 1u);
    EXPECT_EQ(dragged.app.history.entries(), clicked.app.history.entries());
  }
}

struct ThresholdCase {
  PixelPoint distance;  // the system's
  PixelPoint released;  // from the press at (700, 600)
  bool drag;
};

TEST(DragToMeasure, OnlyAMovePastTheSystemsDragDistanceIsADragAndAnyOtherPressAClickWhereItWentDown) {
  const ThresholdCase cases[] = {
      {{4, 4}, {4, 0}, false},  {{4, 4}, {5, 0}, true},  {{4, 4}, {0, -4}, false}, {{4, 4}, {0, -5}, true},
      {{4, 4}, {-4, 4}, false}, {{4, 4}, {-5, 0}, true}, {{2, 6}, {3, 0}, true},   {{2, 6}, {0, 6}, false},
      {{2, 6}, {2, 6}, false},  {{2, 6}, {1, 7}, true},  {{0, 0}, {0, 0}, false},  {{0, 0}, {1, 0}, true},
  };
  const PixelPoint from{700, 600};
  for (const ThresholdCase& c : cases) {
    SCOPED_TRACE("distance " + std::to_string(c.distance.x) + "x" + std::to_string(c.distance.y) +
                 ", up at " + std::to_string(c.released.x) + ", " + std::to_string(c.released.y));
    DragSession s;
    s.backend.dragDistanceScript = c.distance;
    s.open();
    const PixelPoint to{from.x + c.released.x, from.y + c.released.y};
    s.down(from);
    EXPECT_EQ(s.marker(0), "hidden") << "nothing placed while the button is down";
    s.up(to);
    if (c.drag) {
      EXPECT_EQ(s.marker(1), At(to, PointColour(s.app)));
      EXPECT_TRUE(s.app.frmMessage.loaded());
    } else {
      EXPECT_EQ(s.marker(0), At(from, kSelectionColour)) << "a click, where the button went down";
      EXPECT_EQ(s.marker(1), "hidden");
      EXPECT_EQ(s.app.scaleState.clickCount, 1);
      EXPECT_FALSE(s.app.frmMessage.loaded());
    }
  }
}

TEST(DragToMeasure, OnceADragItStaysOneBackWithinTheDistance) {
  DragSession s;
  s.open();
  s.down({700, 600});
  s.moveTo({720, 600});
  s.up({702, 600});
  EXPECT_EQ(s.marker(0), At({700, 600}, PointColour(s.app)));
  EXPECT_EQ(s.marker(1), At({702, 600}, PointColour(s.app)));
  EXPECT_EQ(s.app.frmMessage.Combo1.text(), "2 [Pixel]");
}

TEST(DragToMeasure, TakesBothEndsWhereTheirMessagesSayNotWhereThePointerIsWhenHandled) {
  DragSession s;
  s.open();
  s.backend.cursor = {50, 50};
  s.backend.mouseDown(s.app.frmScale, ui::kLeftButton, PixelPoint{700, 600});
  s.backend.mouseMove(s.app.frmScale, ui::kLeftButton, PixelPoint{800, 600});
  s.backend.mouseUp(s.app.frmScale, PixelPoint{900, 600});
  EXPECT_EQ(s.marker(0), At({700, 600}, PointColour(s.app)));
  EXPECT_EQ(s.marker(1), At({900, 600}, PointColour(s.app)));
}

TEST(DragToMeasure, DrawsALineFromTheStartToThePointerWhichTheLiveReadoutFollows) {
  DragSession s;
  s.app.options.liveReadout = true;
  s.open();
  s.down({700, 600});
  EXPECT_EQ(s.backend.mouseCapture(), &s.app.frmScale) << "the overlay holds the mouse";
  s.moveTo({702, 601});
  EXPECT_FALSE(s.app.frmScale.lnDrag.visible()) << "not a drag yet";
  s.moveTo({730, 640});
  const ui::Line& line = s.app.frmScale.lnDrag;
  ASSERT_TRUE(line.visible());
  EXPECT_EQ((std::vector<float>{line.x1(), line.y1(), line.x2(), line.y2()}),
            (std::vector<float>{700 * 15, 600 * 15, 730 * 15, 640 * 15}));
  EXPECT_EQ(line.borderColor(), PointColour(s.app));
  s.backend.tickTimers(s.desktop);
  EXPECT_EQ(s.app.frmScale.txtLive.text(), "50 [Pixel]\nΔX 30 [Pixel]\nΔY 40 [Pixel]");
  EXPECT_EQ(s.marker(0), "hidden");
}

TEST(DragToMeasure, EscOrTheMouseTakenElsewhereCancelsItWithNothingPlacedAndTheResultLeftOpen) {
  for (const bool byEscape : {true, false}) {
    SCOPED_TRACE(byEscape ? "Esc" : "the mouse taken");
    DragSession s;
    s.open();
    s.drag({100, 100}, {200, 100});
    ASSERT_TRUE(s.app.frmMessage.loaded());
    s.down({700, 600});
    s.moveTo({800, 700});
    if (byEscape)
      s.app.frmScale.onKeyDown(kEscape, 0);
    else
      s.backend.takeMouseCapture();
    EXPECT_FALSE(s.app.frmScale.lnDrag.visible());
    EXPECT_EQ(s.backend.mouseCapture(), nullptr);
    s.up({800, 700});
    EXPECT_EQ(s.marker(0), At({100, 100}, PointColour(s.app))) << "the last pair stays";
    EXPECT_EQ(s.marker(1), At({200, 100}, PointColour(s.app)));
    EXPECT_TRUE(s.app.frmMessage.loaded());
    EXPECT_EQ(s.app.history.entries().size(), 1u);
  }
}

TEST(DragToMeasure, SnapsBothEndsAsClicksUnlessAltIsHeldAtThatEnd) {
  struct Case {
    const char* what;
    int shiftDown, shiftUp;
    PixelPoint first, second;
  };
  const Case cases[] = {
      {"snapped", 0, 0, {300, 250}, {499, 250}},
      {"Alt at the start", kAlt, 0, {297, 250}, {499, 250}},
      {"Alt at the end", 0, kAlt, {300, 250}, {502, 250}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DragSession s;
    s.app.options.snapToEdges = true;
    s.open();
    s.down({297, 250}, c.shiftDown);
    s.moveTo({502, 250});
    s.up({502, 250}, c.shiftUp);
    EXPECT_EQ(s.marker(0), At(c.first, PointColour(s.app)));
    EXPECT_EQ(s.marker(1), At(c.second, PointColour(s.app)));
  }
}

TEST(DragToMeasure, LeavesThreePointModeAndGuideLinesToTheirClicks) {
  struct Case {
    const char* what;
    void (*start)(App&);
  };
  const Case cases[] = {
      {"three-point mode", [](App& app) { app.frmMnu.mnu3p.click(); }},
      {"guide line 2", [](App& app) { app.frmMnu.mnuLineItem(2).click(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DragSession s;
    s.open();
    c.start(s.app);
    s.down({700, 600});
    EXPECT_EQ(s.marker(0), At({700, 600}, kSelectionColour)) << "placed as the button went down";
    EXPECT_EQ(s.backend.mouseCapture(), nullptr);
    s.moveTo({800, 700});
    s.up({800, 700});
    EXPECT_EQ(s.marker(1), "hidden");
    EXPECT_FALSE(s.app.frmMessage.loaded());
  }
}

TEST(DragToMeasure, OffAPressIsTheClickItWasAndItsMovesAndReleaseChangeNothing) {
  DragSession s;
  s.app.options.dragToMeasure = false;
  s.app.options.loupeShown = true;
  s.open();
  s.down({700, 600});
  EXPECT_EQ(s.marker(0), At({700, 600}, kSelectionColour)) << "placed as the button went down";
  EXPECT_EQ(s.backend.mouseCapture(), nullptr);
  const int changes = s.backend.totalControlChanges();
  const int raised = s.backend.record(s.app.frmLoupe).topmostCalls;
  s.moveTo({800, 700});
  s.up({800, 700});
  EXPECT_EQ(s.marker(1), "hidden");
  EXPECT_FALSE(s.app.frmMessage.loaded());
  EXPECT_EQ(s.backend.record(s.app.frmLoupe).topmostCalls, raised) << "nothing raised";
  EXPECT_EQ(s.backend.totalControlChanges(), changes) << "nothing drawn";
}

}  // namespace
}  // namespace zk
