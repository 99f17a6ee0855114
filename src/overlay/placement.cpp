#include "overlay/placement.h"

#include <cstdint>

#include "overlay/clear_overlay.h"
#include "overlay/live_aids/gap_trace.h"
#include "overlay/menu_rules.h"
#include "overlay/placement_aids/placement_aids.h"
#include "platform/twips.h"
#include "program/app.h"
#include "program/markers.h"
#include "program/palette.h"
#include "program/result_window_access.h"

namespace zk {

namespace {

constexpr float kHalfBar = 300.0f;

// The counters are bytes and wrap like bytes.
std::uint8_t Incremented(std::uint8_t v) { return static_cast<std::uint8_t>(v + 1); }
std::uint8_t Decremented(std::uint8_t v) { return static_cast<std::uint8_t>(v - 1); }

// Which marker a click places (-1: none) and whether it ends the sequence.
struct Placement {
  int marker;
  bool endsSequence;
};

Placement PlacementFor(std::uint8_t threePointMode, std::uint8_t clickCount) {
  if (threePointMode == 0) return clickCount == 1 ? Placement{0, false} : Placement{1, true};
  switch (clickCount) {
    case 1:
      return {0, false};
    case 2:
      return {1, false};
    case 3:
      return {2, true};
    default:
      return {-1, false};
  }
}

// Both ends always come from markers 0 and 1.
void PlaceGuideLineEnd(App& app) {
  ScaleState& state = app.scaleState;
  FrmScale& scale = app.frmScale;
  state.lineClickPhase = Incremented(state.lineClickPhase);
  state.pointSelected = 0;
  ui::Line& line = scale.ln[state.activeLine - 1];
  if (state.lineClickPhase == 1) {
    line.setX1(scale.lx[0].x1() + kHalfBar);
    line.setY1(scale.lx[0].y1());
    return;
  }
  line.setX2(scale.lx[1].x1() + kHalfBar);
  line.setY2(scale.lx[1].y1());
  line.setVisible(true);
  state.lineClickPhase = 0;
}

// The marker just placed shows as selected until a pair (or triple) has
// been completed once; after that clicks leave every marker plain.
void ColourSelectionNormal(App& app) {
  FrmScale& scale = app.frmScale;
  ScaleState& state = app.scaleState;
  const ui::Colour plain = PointColour(app);
  const bool s0 = MarkerShown(scale, 0);
  const bool s1 = MarkerShown(scale, 1);
  if (s0 && !s1) {
    ColourMarker(scale, 0, state.pointSelected == 0 ? kSelectionColour : plain);
  } else if (s0 && s1) {
    ColourMarker(scale, 0, plain);
    if (state.pointSelected == 1) {
      ColourMarker(scale, 1, plain);
    } else {
      ColourMarker(scale, 1, kSelectionColour);
      state.pointSelected = 1;
    }
  }
}

void ColourSelectionThreePoint(App& app) {
  FrmScale& scale = app.frmScale;
  ScaleState& state = app.scaleState;
  const ui::Colour plain = PointColour(app);
  const bool s0 = MarkerShown(scale, 0);
  const bool s1 = MarkerShown(scale, 1);
  const bool s2 = MarkerShown(scale, 2);
  if (s0 && s1 && s2) {
    ColourMarker(scale, 0, plain);
    ColourMarker(scale, 1, plain);
    if (state.pointSelected == 1) {
      ColourMarker(scale, 2, plain);
    } else {
      ColourMarker(scale, 2, kSelectionColour);
      state.pointSelected = 1;
    }
    app.frmMnu.mnuCircleArcMeasure.setEnabled(true);
    app.frmMnu.mnu3p.setEnabled(false);
  } else if (s0 && s1) {
    ColourMarker(scale, 0, plain);
    ColourMarker(scale, 1, state.pointSelected == 1 ? plain : kSelectionColour);
  } else if (s0 && !s1 && !s2) {
    ColourMarker(scale, 0, state.pointSelected == 0 ? kSelectionColour : plain);
  }
}

}  // namespace

void ScaleMouseDown(App& app, int button, PixelPoint clicked, int shift) {
  FrmScale& scale = app.frmScale;
  ScaleState& state = app.scaleState;

  // The overlay covers the result window, so every press raises it again.
  KeepResultWindowOnTop(app);
  if (button != ui::kLeftButton) {
    ShowOverlayMenu(app);
    return;
  }
  // Three points are on the screen: nothing more to place until cleared.
  if (MarkerShown(scale, 2)) return;
  if (ResultWindowOpen(app)) CloseResultWindow(app);
  // The gap under the pointer takes the click as a pair of its own.
  if (FixGapSpan(app, clicked, shift)) return;

  state.clickCount = Incremented(state.clickCount);
  // Snapped before any rule of placing looks at the point.
  const PixelPoint at = SnappedClick(app, clicked, shift);
  const ScreenMetrics screen = app.services.screen();
  state.clickX = PixelsToTwips(at.x, screen.twipsPerPixelX);
  state.clickY = PixelsToTwips(at.y, screen.twipsPerPixelY);

  // A click on point 1's exact spot would give a pair of zero length.
  // Kept: only marker 0 is compared, whichever marker the click would place.
  if (MarkerShown(scale, 0) &&
      static_cast<double>(scale.lx[0].x1()) == static_cast<double>(state.clickX) - 300.0 &&
      static_cast<double>(scale.lx[0].y1()) == static_cast<double>(state.clickY)) {
    state.clickCount = Decremented(state.clickCount);
    return;
  }

  // The mode is read after the result window has closed, which ends
  // three-point mode.
  const Placement placement = PlacementFor(state.threePointMode, state.clickCount);
  if (placement.marker >= 0) {
    PlaceMarker(scale, placement.marker, static_cast<float>(state.clickX), static_cast<float>(state.clickY));
    if (placement.endsSequence) state.clickCount = 0;
  }

  if (state.activeLine != 0) PlaceGuideLineEnd(app);

  if (state.threePointMode == 0) {
    ColourSelectionNormal(app);
  } else {
    ColourSelectionThreePoint(app);
  }
}

void PlacePair(App& app, TwipPoint p0, TwipPoint p1) {
  PlaceMarker(app.frmScale, 0, p0.x, p0.y);
  PlaceMarker(app.frmScale, 1, p1.x, p1.y);
  app.scaleState.clickCount = 0;
  ColourSelectionNormal(app);
}

void StartThreePointMode(App& app) {
  ScaleState& state = app.scaleState;
  state.activeLine = 0;
  state.threePointMode = 1;
  state.clickCount = 0;
  ClearOverlay(app);
}

}  // namespace zk
