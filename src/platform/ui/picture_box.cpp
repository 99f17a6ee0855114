#include "platform/ui/picture_box.h"

namespace zk::ui {

PictureBox::PictureBox(Form& form, std::string name, int index, Control* container)
    : ControlWith(form, ControlKind::PictureBox, std::move(name), index, container) {}

}  // namespace zk::ui
