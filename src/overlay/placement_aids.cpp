#include "overlay/placement_aids.h"

#include <vector>

#include "overlay/loupe.h"
#include "overlay/pixel_colour.h"
#include "overlay/snapping.h"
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

}  // namespace

void TakeOverlayPicture(App& app) {
  // The old one goes first: two screens' worth at once is not needed.
  app.placementAids.picture.reset();
  app.placementAids.picture = TakePicture(app);
}

void ReleaseOverlayPicture(App& app) {
  CloseLoupe(app);
  app.placementAids.picture.reset();
}

void RetakeOverlayPicture(App& app) {
  if (!app.frmScale.loaded()) return;
  std::vector<ui::Form*> aside;
  bool allAside = true;
  for (ui::Form* form : {static_cast<ui::Form*>(&app.frmScale), static_cast<ui::Form*>(&app.frmLoupe),
                         static_cast<ui::Form*>(&app.frmMessage)}) {
    if (!form->loaded() || !form->visible()) continue;
    if (!app.services.stepAside(*form)) {
      allAside = false;
      break;
    }
    aside.push_back(form);
  }
  // With one of them in the picture, the loupe would magnify and snapping
  // catch on the program's own lines.
  std::shared_ptr<const Picture> picture = allAside ? TakePicture(app) : nullptr;
  for (auto form = aside.rbegin(); form != aside.rend(); ++form) app.services.comeBack(**form);
  if (!allAside) {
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
