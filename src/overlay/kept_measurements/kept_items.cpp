#include "overlay/kept_measurements/kept_items.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "overlay/kept_measurements/kept_shapes.h"
#include "overlay/kept_measurements/label_placement.h"
#include "overlay/screen_scale.h"
#include "platform/monitors.h"
#include "program/app.h"
#include "program/frm_scale.h"
#include "program/palette.h"

namespace zk {

namespace {

// From a label's plate to what it is beside, more than half a tick: no
// plate covers a tick of its own shape.
constexpr int kLabelGapAt96 = 6;
constexpr ui::Colour kPlateColour = 0x202020;
constexpr ui::Colour kTextColour = 0xFFFFFF;

// Black on a light colour, white on a dark one (0x00BBGGRR).
ui::Colour TextOn(ui::Colour plate) {
  const int r = plate & 0xFF, g = (plate >> 8) & 0xFF, b = (plate >> 16) & 0xFF;
  return 299 * r + 587 * g + 114 * b >= 128000 ? 0x000000 : 0xFFFFFF;
}

int DpiAt(const App& app, const MonitorList& monitors, PixelPoint p) {
  if (const Monitor* m = NearestMonitor(monitors, p)) return m->dpi;
  return static_cast<int>(std::lround(1440 / app.services.screen().twipsPerPixelX));
}

bool ReachesCoveredScreen(const App& app, const ui::SketchItem& item) {
  const PixelRect bounds = ui::BoundsOf(item);
  return std::any_of(app.overlayScreens.covered.begin(), app.overlayScreens.covered.end(),
                     [&](const PixelRect& r) { return !Intersection(r, bounds).empty(); });
}

// The labels' text at a monitor's DPI, measured as the live readout's is at
// the screen's and taken to that DPI, rounded up so that no text is cut.
struct PlateSizer {
  App& app;
  double screenDpi;
  ui::TextExtent size(const std::string& text, int dpi, int inset) const {
    const ui::TextExtent e = app.desktop.windows().textExtent(text);
    const double k = dpi / screenDpi;
    return {static_cast<int>(std::ceil(e.width * k)) + 2 * inset,
            static_cast<int>(std::ceil(e.height * k)) + 2 * inset};
  }
};

ui::SketchItem ItemOf(App& app, const KeptMeasurement& m, int number, const MonitorList& monitors,
                      const PlateSizer& sizer, std::vector<PixelRect>& taken) {
  const int dpi = DpiAt(app, monitors, m.points.front());
  const double scale = dpi / 96.0;
  const ui::Colour colour = OverlayColour(app.settings.pointColour);
  KeptShape shape = ShapeOf(m, KeptShapeSizes::At(scale), colour);
  ui::SketchItem item{m.id, std::move(shape.segments), std::move(shape.arcs), {}};
  if (!ReachesCoveredScreen(app, item)) return {};

  const int inset = static_cast<int>(std::lround(FrmScale::kPlateInsetTwips * dpi / 1440.0));
  std::string text = m.value;
  if (!m.note.empty()) (text += '\n') += m.note;
  const std::string numberText = std::to_string(number);
  const ui::TextExtent textPlate = sizer.size(text, dpi, inset);
  ui::TextExtent numberPlate = sizer.size(numberText, dpi, inset);
  numberPlate.height = textPlate.height;
  const int gap = static_cast<int>(std::lround(kLabelGapAt96 * scale));
  const PixelRect block =
      PlaceLabel(shape.labelBeside, numberPlate.width + textPlate.width, textPlate.height, gap,
                 CoveredScreenNear(app, shape.labelBeside), taken, item.segments, item.arcs);
  taken.push_back(block);
  const int split = block.left + numberPlate.width;
  item.plates.push_back(
      {{block.left, block.top, split, block.bottom}, numberText, TextOn(colour), colour, inset, scale});
  item.plates.push_back({{split, block.top, block.right, block.bottom},
                         std::move(text),
                         kTextColour,
                         kPlateColour,
                         inset,
                         scale});
  return item;
}

}  // namespace

std::vector<ui::SketchItem> KeptItemsOnScreen(App& app) {
  std::vector<ui::SketchItem> items;
  const std::vector<KeptMeasurement>& shown = app.kept.shown;
  if (shown.empty()) return items;
  const MonitorList monitors = app.services.monitors();
  const PlateSizer sizer{app, 1440 / app.services.screen().twipsPerPixelX};
  std::vector<PixelRect> taken;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    ui::SketchItem item = ItemOf(app, shown[i], static_cast<int>(i) + 1, monitors, sizer, taken);
    if (item.id != 0) items.push_back(std::move(item));
  }
  return items;
}

std::vector<ui::SketchItem> ToFormPixels(std::vector<ui::SketchItem> items, PixelPoint origin) {
  const PixelPoint back{-origin.x, -origin.y};
  const auto move = [origin](PixelPoint& p) {
    p.x -= origin.x;
    p.y -= origin.y;
  };
  for (ui::SketchItem& item : items) {
    for (ui::SketchSegment& s : item.segments) {
      move(s.a);
      move(s.b);
    }
    for (ui::SketchArc& a : item.arcs) move(a.centre);
    for (ui::SketchPlate& p : item.plates) p.bounds = Moved(p.bounds, back);
  }
  return items;
}

}  // namespace zk
