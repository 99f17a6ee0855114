#include "platform/ui/text_shape.h"

namespace zk::ui {

TextShape::TextShape(Form& form, std::string name, int index, Control* container)
    : ControlWith(form, ControlKind::TextShape, std::move(name), index, container) {}

TextShape::~TextShape() = default;

}  // namespace zk::ui
