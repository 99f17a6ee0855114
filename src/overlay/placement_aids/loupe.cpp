#include "overlay/placement_aids/loupe.h"

#include "overlay/live_aids/live_readout.h"
#include "overlay/placement_aids/loupe_geometry.h"
#include "overlay/placement_aids/loupe_zoom.h"
#include "overlay/placement_aids/pixel_colour.h"
#include "overlay/tools/ruler.h"
#include "platform/monitors.h"
#include "platform/twips.h"
#include "program/app.h"

namespace zk {

namespace {

// The loupe's top-left corner from the pointer: 24 pixels at 96 dpi.
constexpr int kGapTwips = 360;
constexpr ScreenPixel kBeyondTheScreen = 0x808080;

struct LoupeSize {
  int view;
  int width;
  int height;
};

// As a window aware of each monitor's DPI: the same twips at the monitor's
// own twips a pixel.
LoupeSize SizeFor(const App& app, const Monitor& monitor) {
  const double twipsPerPixel = TwipsPerPixelOf(monitor);
  const int view = TwipsToPixels(FrmLoupe::kViewTwips, twipsPerPixel);
  const int strips = FrmLoupe::kStripTwips + LiveReadoutStripTwips(app);
  return {view, view, TwipsToPixels(FrmLoupe::kViewTwips + strips, twipsPerPixel)};
}

// The pointer's monitor, asked of the system only when the pointer has left
// the one the loupe is on: the loupe follows at the ruler's pace.
const Monitor& MonitorOfPointer(App& app, PixelPoint pointer, const ScreenMetrics& screen) {
  std::optional<Monitor>& known = app.placementAids.loupeMonitor;
  if (known && Contains(known->bounds, pointer)) return *known;
  const MonitorList monitors = app.services.monitors();
  const Monitor* nearest = NearestMonitor(monitors, pointer);
  known = nearest ? *nearest : PrimaryScreenMonitor(screen);
  return *known;
}

bool LoupeBelongs(const App& app) {
  return app.options.loupeShown && app.frmScale.loaded() && app.frmScale.visible() &&
         app.placementAids.picture && !app.placementAids.menuOpen;
}

ui::PictureLine PictureLineOf(const ui::Line& line, const ScreenMetrics& screen) {
  return {TwipsToPixels(line.x1(), screen.twipsPerPixelX),
          TwipsToPixels(line.y1(), screen.twipsPerPixelY),
          TwipsToPixels(line.x2(), screen.twipsPerPixelX),
          TwipsToPixels(line.y2(), screen.twipsPerPixelY),
          line.borderWidth(),
          line.borderColor()};
}

// What the view shows with the pointer on `pointer`: the same view for the
// same pixel, zoom, markers and lines, so nothing else repaints it.
ui::PictureBoxView ViewAt(const App& app, PixelPoint pointer, int viewSize, ScreenPixel pointed,
                          const ScreenMetrics& screen) {
  const int zoom = IsLoupeZoom(app.options.loupeZoom) ? app.options.loupeZoom : kDefaultLoupeZoom;
  ui::PictureBoxView view = LoupeCellsView(pointer, viewSize, zoom);
  view.sourceOutline = OutlineColourAgainst(pointed);
  const FrmScale& scale = app.frmScale;
  for (int i = 0; i < FrmScale::kMarkers; ++i) {
    if (scale.lx[i].visible()) view.lines.push_back(PictureLineOf(scale.lx[i], screen));
    if (scale.ly[i].visible()) view.lines.push_back(PictureLineOf(scale.ly[i], screen));
  }
  for (int k = 0; k < FrmScale::kGuideLines; ++k) {
    if (scale.ln[k].visible()) view.lines.push_back(PictureLineOf(scale.ln[k], screen));
  }
  return view;
}

// The loupe to the pointer: moved only when its place changes, raised only
// when asked to, repainted only when its view does.
void FollowPointer(App& app, PixelPoint pointer, bool raise) {
  FrmLoupe& loupe = app.frmLoupe;
  const ScreenMetrics screen = app.services.screen();
  const Monitor& monitor = MonitorOfPointer(app, pointer, screen);
  const LoupeSize size = SizeFor(app, monitor);
  loupe.layOut(screen.twipsPerPixelX / TwipsPerPixelOf(monitor));
  const PictureView picture = app.placementAids.picture->view();
  const bool onPicture = picture.contains(pointer.x, pointer.y);
  const ScreenPixel pointed = onPicture ? picture.at(pointer.x, pointer.y) : kBeyondTheScreen;

  const PixelPoint at = LoupePosition(pointer, size.width, size.height,
                                      TwipsToPixels(kGapTwips, TwipsPerPixelOf(monitor)), monitor.bounds);
  PlacementAids& aids = app.placementAids;
  if (raise || !aids.loupePlaced) {
    loupe.setTopmostPixels(at.x, at.y, size.width, size.height);
  } else if (at.x != aids.loupeAt.x || at.y != aids.loupeAt.y ||
             loupe.height() != PixelsToTwips(size.height, screen.twipsPerPixelY)) {
    // Following is a move: the z-order stays as the last raise left it, and
    // asserting it again at every pixel costs the window system a search
    // of every window. The strip grows and shrinks with the live readout.
    loupe.move(PixelsToTwips(at.x, screen.twipsPerPixelX), PixelsToTwips(at.y, screen.twipsPerPixelY),
               PixelsToTwips(size.width, screen.twipsPerPixelX),
               PixelsToTwips(size.height, screen.twipsPerPixelY));
  }
  aids.loupeAt = at;
  aids.loupePlaced = true;
  loupe.picView.setView(ViewAt(app, pointer, size.view, pointed, screen));
  loupe.lblPlace.setCaption(PixelPlaceText(pointer.x, pointer.y));
  loupe.lblColour.setCaption(onPicture ? HexColourText(pointed) : std::string());
}

void HideLoupe(App& app) {
  FrmLoupe& loupe = app.frmLoupe;
  if (!loupe.loaded()) return;
  loupe.tmrFollow.setRunning(false);
  loupe.hide();
}

}  // namespace

void UpdateLoupe(App& app, bool raise) {
  if (!LoupeBelongs(app)) {
    HideLoupe(app);
    return;
  }
  FrmLoupe& loupe = app.frmLoupe;
  const bool wasShown = loupe.loaded() && loupe.visible();
  loupe.load();
  if (!loupe.loaded()) return;
  loupe.picView.setPicture(app.placementAids.picture);
  // The layout or a monitor's DPI may have changed since.
  app.placementAids.loupeMonitor.reset();
  const PixelPoint pointer = app.services.cursorPos();
  FollowPointer(app, pointer, raise || !wasShown);
  if (!wasShown) {
    loupe.show();
    StartPacedTimer(loupe.tmrFollow, app.placementAids.loupeRest, pointer);
  }
}

void ToggleLoupe(App& app) {
  app.options.loupeShown = !app.options.loupeShown;
  UpdateLoupe(app);
}

void RefreshLoupePicture(App& app) {
  if (app.frmLoupe.loaded()) app.frmLoupe.picView.setPicture(app.placementAids.picture);
  UpdateLoupe(app);
}

void CloseLoupe(App& app) {
  FrmLoupe& loupe = app.frmLoupe;
  app.placementAids.loupePlaced = false;
  app.placementAids.menuOpen = false;
  app.placementAids.loupeMonitor.reset();
  if (!loupe.loaded()) return;
  // The box holds the picture until told otherwise.
  loupe.picView.setPicture(nullptr);
  loupe.unload();
}

void LoupeTick(App& app) {
  if (!LoupeBelongs(app) || !app.frmLoupe.visible()) {
    UpdateLoupe(app);
    return;
  }
  const PixelPoint pointer = app.services.cursorPos();
  FollowPointer(app, pointer, false);
  // As the ruler paces itself: fast while the pointer moves, slow at rest.
  PaceTimer(app.frmLoupe.tmrFollow, app.placementAids.loupeRest, pointer);
}

void LoupeMouseMoved(App& app) {
  if (app.frmLoupe.loaded() && PacedTimerResting(app.frmLoupe.tmrFollow)) LoupeTick(app);
}

void LoupeWheel(App& app, int delta) {
  WheelNotches notches(app.placementAids.wheelRest);
  const int steps = notches.add(delta);
  app.placementAids.wheelRest = notches.rest();
  if (steps == 0 || !app.frmLoupe.loaded() || !app.frmLoupe.visible()) return;
  app.options.loupeZoom = StepLoupeZoom(app.options.loupeZoom, steps);
  UpdateLoupe(app);
}

void LoupeMenuOpening(App& app) {
  app.placementAids.menuOpen = true;
  HideLoupe(app);
}

void LoupeMenuClosed(App& app) {
  app.placementAids.menuOpen = false;
  // Above a result window the command may have opened.
  UpdateLoupe(app, true);
}

}  // namespace zk
