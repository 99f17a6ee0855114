#include "program/monitor_placement.h"

#include <algorithm>

#include "platform/ui/desktop.h"

namespace zk {

namespace {

// The frame a bordered window gets beyond its twips at 96 dpi, taken
// generously: the system adds it to the right of and below the client area.
constexpr PixelPoint kFrameAt96{16, 40};

// The centred start, then the least move into the area; an area too small
// keeps the left or top edge in it.
int IntoArea(int start, int size, int areaStart, int areaEnd) {
  return std::max(areaStart, std::min(start, areaEnd - size));
}

}  // namespace

void CentreOnMonitorOf(ui::Form& form, PixelPoint at) {
  const Services& services = form.desktop().services();
  const MonitorList monitors = services.monitors();
  const Monitor* monitor = NearestMonitor(monitors, at);
  if (!monitor) return form.centreOnScreen();
  const ScreenMetrics s = services.screen();
  const PixelRect& b = monitor->bounds;
  // As centreOnScreen reckons it, from the monitor's corner: 0 on the primary.
  const auto centred = [](int origin, int extent, int size, double twipsPerPixel) {
    const double start = PixelsToTwips(origin, twipsPerPixel);
    return RoundHalfEven(start + (PixelsToTwips(extent, twipsPerPixel) / 2.0 - size / 2.0));
  };
  int left = centred(b.left, b.right - b.left, form.width(), s.twipsPerPixelX);
  int top = centred(b.top, b.bottom - b.top, form.height(), s.twipsPerPixelY);

  const bool framed = form.borderStyle != ui::BorderStyle::None;
  const int frameX = framed ? kFrameAt96.x * monitor->dpi / 96 : 0;
  const int frameY = framed ? kFrameAt96.y * monitor->dpi / 96 : 0;
  const int leftPx = TwipsToPixels(left, s.twipsPerPixelX);
  const int topPx = TwipsToPixels(top, s.twipsPerPixelY);
  const PixelRect& area = monitor->workArea.empty() ? b : monitor->workArea;
  const int widthPx = TwipsToPixels(form.width(), s.twipsPerPixelX) + frameX;
  const int heightPx = TwipsToPixels(form.height(), s.twipsPerPixelY) + frameY;
  const int insideLeft = IntoArea(leftPx, widthPx, area.left, area.right);
  const int insideTop = IntoArea(topPx, heightPx, area.top, area.bottom);
  // A place already inside stays to the twip.
  if (insideLeft != leftPx) left = PixelsToTwips(insideLeft, s.twipsPerPixelX);
  if (insideTop != topPx) top = PixelsToTwips(insideTop, s.twipsPerPixelY);
  form.move(left, top, form.width(), form.height());
}

}  // namespace zk
