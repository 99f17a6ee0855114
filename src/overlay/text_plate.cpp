#include "overlay/text_plate.h"

#include "platform/twips.h"
#include "program/app.h"

namespace zk {

ui::TextExtent PlateFor(App& app, const ui::TextShape& shape, const std::string& text) {
  const ScreenMetrics screen = app.services.screen();
  if (shape.visible() && shape.text() == text)
    return {TwipsToPixels(shape.width(), screen.twipsPerPixelX),
            TwipsToPixels(shape.height(), screen.twipsPerPixelY)};
  const ui::TextExtent extent = app.desktop.windows().textExtent(text);
  return {extent.width + 2 * TwipsToPixels(shape.insetTwips(), screen.twipsPerPixelX),
          extent.height + 2 * TwipsToPixels(shape.insetTwips(), screen.twipsPerPixelY)};
}

void ShowPlate(App& app, ui::TextShape& shape, std::string text, PixelPoint at, ui::TextExtent plate) {
  const ScreenMetrics screen = app.services.screen();
  const double tx = screen.twipsPerPixelX, ty = screen.twipsPerPixelY;
  shape.setText(std::move(text));
  shape.move(PixelsToTwips(at.x, tx), PixelsToTwips(at.y, ty), PixelsToTwips(plate.width, tx),
             PixelsToTwips(plate.height, ty));
  shape.setVisible(true);
}

}  // namespace zk
