#include "overlay/screen_scale.h"

#include "platform/twips.h"
#include "program/app.h"
#include "program/markers.h"

namespace zk {

namespace {

void ScaleEnds(ui::Line& line, double kx, double ky) {
  line.setX1(static_cast<float>(line.x1() * kx));
  line.setX2(static_cast<float>(line.x2() * kx));
  line.setY1(static_cast<float>(line.y1() * ky));
  line.setY2(static_cast<float>(line.y2() * ky));
}

}  // namespace

void FollowScreenScale(App& app, double oldTwipsPerPixelX, double oldTwipsPerPixelY) {
  FrmScale& scale = app.frmScale;
  const ScreenMetrics screen = app.services.screen();
  const double kx = screen.twipsPerPixelX / oldTwipsPerPixelX;
  const double ky = screen.twipsPerPixelY / oldTwipsPerPixelY;
  scale.move(0, 0, PixelsToTwips(screen.widthPx, screen.twipsPerPixelX),
             PixelsToTwips(screen.heightPx, screen.twipsPerPixelY));
  scale.setTopmostInPlace();
  // A marker stays a 600-twip cross: only its point moves to the new twips.
  for (int i = 0; i < FrmScale::kMarkers; ++i) {
    const bool shown = MarkerShown(scale, i);
    const TwipPoint p = MarkerPoint(scale, i);
    PlaceMarker(scale, i, static_cast<float>(p.x * kx), static_cast<float>(p.y * ky));
    ShowMarker(scale, i, shown);
  }
  for (int n = 0; n < FrmScale::kGuideLines; ++n) ScaleEnds(scale.ln[n], kx, ky);
  ScaleEnds(scale.LineX, kx, ky);
  ScaleEnds(scale.LineY, kx, ky);
}

}  // namespace zk
