#include "overlay/placement_aids/placement_aids.h"

#include <vector>

#include "overlay/placement_aids/loupe.h"
#include "overlay/placement_aids/pixel_colour.h"
#include "overlay/placement_aids/snapping.h"
#include "program/app.h"

namespace zk {

namespace {

PictureView ViewOf(const App& app) {
  const auto& picture = app.placementAids.picture;
  return picture ? picture->view() : PictureView{};
}

// The screens the overlay covers, and nothing else.
std::shared_ptr<const Picture> TakePicture(App& app) {
  std::optional<Picture> picture = app.services.takeScreenPicture(app.overlayScreens.covered);
  if (!picture || picture->empty()) return nullptr;
  return std::make_shared<const Picture>(std::move(*picture));
}

// With a window of the program in the picture the loupe would magnify it
// and snapping and the gap trace catch on its edges: every form on the
// screen steps aside meanwhile, whichever feature showed it. False when one
// could not, or while a message box or a dialog is up (the system's own
// cannot): no picture is taken then.
bool TakePictureOfTheScreenAlone(App& app, std::shared_ptr<const Picture>& picture) {
  picture.reset();
  if (app.modalsShown > 0) return false;
  std::vector<ui::Form*> aside;
  bool allAside = true;
  for (ui::Form* form : app.desktop.forms()) {
    if (!form->loaded() || !form->visible()) continue;
    if (!app.services.stepAside(*form)) {
      allAside = false;
      break;
    }
    aside.push_back(form);
  }
  if (allAside) picture = TakePicture(app);
  for (auto form = aside.rbegin(); form != aside.rend(); ++form) app.services.comeBack(**form);
  return allAside;
}

}  // namespace

void TakeOverlayPicture(App& app) {
  // The old one goes first: two screens' worth at once is not needed.
  app.placementAids.picture.reset();
  TakePictureOfTheScreenAlone(app, app.placementAids.picture);
}

void ReleaseOverlayPicture(App& app) {
  CloseLoupe(app);
  app.placementAids.picture.reset();
}

void RetakeOverlayPicture(App& app) {
  if (!app.frmScale.loaded()) return;
  // Only a display change reaches the overlay while a modal window is up:
  // the picture there was stays, unasked for as the retake is.
  if (app.modalsShown > 0) return;
  std::shared_ptr<const Picture> picture;
  if (!TakePictureOfTheScreenAlone(app, picture)) {
    app.services.beep();
    return;
  }
  // A retake that gives nothing keeps the picture there was.
  if (!picture) return;
  app.placementAids.picture = std::move(picture);
  RefreshLoupePicture(app);
}

void CopyPointerColour(App& app) {
  const PictureView view = ViewOf(app);
  const PixelPoint at = app.services.cursorPos();
  if (!view.contains(at.x, at.y)) return;
  const std::string text = HexColourText(view.at(at.x, at.y));
  if (!app.services.clipboardClear()) return;
  app.services.clipboardSetText(text);
}

void ToggleSnapping(App& app) { app.options.snapToEdges = !app.options.snapToEdges; }

bool RunPlacementAidKey(App& app, int keyCode) {
  switch (keyCode) {
    case kKeyLoupe:
      ToggleLoupe(app);
      return true;
    case kKeySnap:
      ToggleSnapping(app);
      return true;
    case kKeyCopyColour:
      CopyPointerColour(app);
      return true;
    case kKeyRetake:
      RetakeOverlayPicture(app);
      return true;
    default:
      return false;
  }
}

PixelPoint SnappedClick(const App& app, PixelPoint at, int shift) {
  const Options& options = app.options;
  return PlacementPixel(ViewOf(app), at, options.snapToEdges, shift,
                        SnapOptions{options.snapTolerance, options.snapRadius});
}

}  // namespace zk
