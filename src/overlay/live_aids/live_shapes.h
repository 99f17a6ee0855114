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

// The lines a live aid shows for a reading between two points, with the
// note the result of the same reading carries on a line of its own: never a
// number read across two DPIs without saying so. Lines left empty (the
// unit has no entry) stay empty.
std::string WithDistanceNote(App& app, std::string lines, TwipPoint from, TwipPoint to);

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
