#pragma once

#include <string>

#include "platform/services.h"
#include "platform/ui/controls.h"
#include "platform/ui/text_shape.h"
#include "program/markers.h"

namespace zk {

class App;

// A screen pixel in the overlay's twips, as a marker on it holds its point.
TwipPoint TwipsAt(PixelPoint pixel, const ScreenMetrics& screen);

// Shows a line from one screen pixel to another in a colour.
void ShowLineBetween(ui::Line& line, PixelPoint from, PixelPoint to, ui::Colour colour,
                     const ScreenMetrics& screen);

// The pixels a text shape's plate takes for a text: the text's extent and
// the shape's inset all round. A text the shape shows already is not
// measured again.
ui::TextExtent PlateFor(App& app, const ui::TextShape& shape, const std::string& text);

// Shows the text on its plate with the plate's top-left corner on `at`, in
// the form's pixels.
void ShowPlate(App& app, ui::TextShape& shape, std::string text, PixelPoint at, ui::TextExtent plate);

}  // namespace zk
