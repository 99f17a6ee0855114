#pragma once

#include <string>

#include "platform/services.h"
#include "platform/ui/text_shape.h"

namespace zk {

class App;

// The pixels a text shape's plate takes for a text: the text's extent and
// the shape's inset all round. A text the shape shows already is not
// measured again.
ui::TextExtent PlateFor(App& app, const ui::TextShape& shape, const std::string& text);

// Shows the text on its plate with the plate's top-left corner on `at`, in
// screen pixels (the overlay's own).
void ShowPlate(App& app, ui::TextShape& shape, std::string text, PixelPoint at, ui::TextExtent plate);

}  // namespace zk
