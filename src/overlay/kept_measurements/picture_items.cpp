#include "overlay/kept_measurements/picture_items.h"

#include "platform/twips.h"
#include "program/app.h"
#include "program/frm_scale.h"
#include "program/markers.h"

namespace zk {

namespace {

// Far above any kept measurement's id, so the two never meet.
constexpr int kFirstMarkerItemId = 1 << 30;

// A bar as the overlay paints it: from end to end on the pixels of its
// twips, less the form's origin.
ui::SketchSegment BarOf(const ui::Line& bar, const ScreenMetrics& screen, PixelPoint origin) {
  const double tx = screen.twipsPerPixelX, ty = screen.twipsPerPixelY;
  return {{TwipsToPixels(bar.x1(), tx) - origin.x, TwipsToPixels(bar.y1(), ty) - origin.y},
          {TwipsToPixels(bar.x2(), tx) - origin.x, TwipsToPixels(bar.y2(), ty) - origin.y},
          bar.borderWidth(),
          bar.borderColor()};
}

}  // namespace

std::vector<ui::SketchItem> PictureItems(const App& app) {
  const FrmScale& scale = app.frmScale;
  std::vector<ui::SketchItem> items = scale.skKept.items();
  const ScreenMetrics screen = app.services.screen();
  for (int i = 0; i < FrmScale::kMarkers; ++i) {
    if (!MarkerShown(scale, i)) continue;
    ui::SketchItem marker;
    marker.id = kFirstMarkerItemId + i;
    marker.segments = {BarOf(scale.lx[i], screen, scale.origin()),
                       BarOf(scale.ly[i], screen, scale.origin())};
    items.push_back(std::move(marker));
  }
  return items;
}

}  // namespace zk
