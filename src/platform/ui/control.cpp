#include "platform/ui/control.h"

#include "platform/ui/form.h"

namespace zk::ui {

Control::Control(Form& form, ControlKind kind, std::string name, int index, Control* container)
    : form_(form), kind_(kind), name_(std::move(name)), index_(index), container_(container) {
  form_.registerControl(this);
}

Control::~Control() { form_.unregisterControl(this); }

void Control::changed(Prop prop) { form_.controlChanged(*this, prop); }

void Control::move(int left, int top, int width, int height) {
  if (common_.left == left && common_.top == top && common_.width == width && common_.height == height)
    return;
  common_.left = left;
  common_.top = top;
  common_.width = width;
  common_.height = height;
  changed(Prop::Geometry);
}

void Control::setVisible(bool v) {
  if (common_.visible == v) return;
  common_.visible = v;
  changed(Prop::Visible);
}

void Control::setEnabled(bool v) {
  if (common_.enabled == v) return;
  common_.enabled = v;
  changed(Prop::Enabled);
}

void Control::setToolTip(std::string text) {
  if (common_.toolTip == text) return;
  common_.toolTip = std::move(text);
  changed(Prop::ToolTip);
}

}  // namespace zk::ui
