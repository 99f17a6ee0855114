#pragma once

#include <string>

#include "platform/ui/control.h"

namespace zk::ui {

// How many pixels a text takes in the user-interface font at the screen's
// DPI: its widest line and all its lines.
struct TextExtent {
  int width = 0;
  int height = 0;
  friend bool operator==(const TextExtent&, const TextExtent&) = default;
};

struct TextShapeState {
  std::string text;  // lines parted by '\n'
  Colour foreColor = 0xFFFFFF;
  Colour plateColor = 0x202020;
  int insetTwips = 0;  // from each side of the plate to the text
};

// A text on a plate of its own colour, drawn by its form in the
// user-interface font above its lines and shapes: the whole control is the
// plate. Unlike a label it takes no mouse input, which goes to the form.
class TextShape : public ControlWith<TextShapeState> {
 public:
  TextShape(Form& form, std::string name, int index = -1, Control* container = nullptr);
  ~TextShape() override;

  const std::string& text() const { return s_.text; }
  void setText(std::string text) { set(&TextShapeState::text, std::move(text), Prop::Caption); }
  Colour foreColor() const { return s_.foreColor; }
  void setForeColor(Colour c) { set(&TextShapeState::foreColor, c, Prop::Colours); }
  Colour plateColor() const { return s_.plateColor; }
  void setPlateColor(Colour c) { set(&TextShapeState::plateColor, c, Prop::Colours); }
  int insetTwips() const { return s_.insetTwips; }
  void setInsetTwips(int twips) { set(&TextShapeState::insetTwips, twips, Prop::Geometry); }
};

}  // namespace zk::ui
