#include "program/markers.h"

#include "program/app.h"
#include "program/frm_scale.h"
#include "program/palette.h"

namespace zk {

namespace {
constexpr float kHalfBar = 300.0f;
}

PixelPoint ScreenPixelOf(const ScreenMetrics& screen, TwipPoint p) {
  return {TwipsToPixels(p.x, screen.twipsPerPixelX), TwipsToPixels(p.y, screen.twipsPerPixelY)};
}

void PlaceMarker(FrmScale& scale, int i, float x, float y) {
  ui::Line& h = scale.lx[i];
  ui::Line& v = scale.ly[i];
  h.setX1(x - kHalfBar);
  h.setX2(x + kHalfBar);
  h.setY1(y);
  h.setY2(y);
  v.setY1(y - kHalfBar);
  v.setY2(y + kHalfBar);
  v.setX1(x);
  v.setX2(x);
  h.setVisible(true);
  v.setVisible(true);
}

TwipPoint MarkerPoint(const FrmScale& scale, int i) {
  return {scale.lx[i].x1() + kHalfBar, scale.lx[i].y1()};
}

bool MarkerShown(const FrmScale& scale, int i) { return scale.lx[i].visible(); }

void ShowMarker(FrmScale& scale, int i, bool shown) {
  scale.lx[i].setVisible(shown);
  scale.ly[i].setVisible(shown);
}

void ColourMarker(FrmScale& scale, int i, ui::Colour colour) {
  scale.lx[i].setBorderColor(colour);
  scale.ly[i].setBorderColor(colour);
}

bool MarkerSelected(const FrmScale& scale, int i) { return scale.lx[i].borderColor() == kSelectionColour; }

ui::Colour PointButtonColour(const App& app, int index) {
  if (index >= app.frmMain.Option2.size()) return kPalette[5];
  return app.frmMain.Option2[index].backColor();
}

ui::Colour PointColour(const App& app) { return PointButtonColour(app, app.settings.pointColour); }

}  // namespace zk
