#include "overlay/live_aids/live_shapes.h"

#include <string>

#include "platform/twips.h"
#include "program/app.h"

namespace zk {

TwipPoint TwipsAt(PixelPoint pixel, const ScreenMetrics& screen) {
  return {static_cast<float>(PixelsToTwips(pixel.x, screen.twipsPerPixelX)),
          static_cast<float>(PixelsToTwips(pixel.y, screen.twipsPerPixelY))};
}

std::string WithDistanceNote(App& app, std::string lines, TwipPoint from, TwipPoint to) {
  if (lines.empty()) return lines;
  if (const std::string note = app.requests.distanceNote(from, to); !note.empty()) (lines += '\n') += note;
  return lines;
}

void ShowLineBetween(ui::Line& line, PixelPoint from, PixelPoint to, ui::Colour colour,
                     const ScreenMetrics& screen) {
  const TwipPoint a = TwipsAt(from, screen), b = TwipsAt(to, screen);
  line.setBorderColor(colour);
  line.setX1(a.x);
  line.setY1(a.y);
  line.setX2(b.x);
  line.setY2(b.y);
  line.setVisible(true);
}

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
