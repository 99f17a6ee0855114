#include "platform/ui/dialog.h"

#include "platform/ui/controls.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form.h"

namespace zk::ui {

namespace {

bool Usable(const Control& c) {
  for (const Control* p = &c; p; p = p->container())
    if (!p->visible() || !p->enabled()) return false;
  return true;
}

}  // namespace

void ShowModal(Form& dialog, Form* owner) {
  if (dialog.loaded() && dialog.visible()) return;
  dialog.load();
  if (!dialog.loaded()) return;
  WindowSystem& windows = dialog.desktop().windows();
  windows.beginModal(dialog, owner && owner->loaded() ? owner : nullptr);
  dialog.show();
  windows.runModal(dialog);
}

bool PressDialogKey(Form& form, DialogKey key, Control* focus) {
  if (!form.loaded()) return false;
  Button* target = nullptr;
  for (Control* c : form.controls()) {
    if (c->kind() != ControlKind::Button) continue;
    auto* button = static_cast<Button*>(c);
    if (key == DialogKey::Enter ? button->isDefault() : button->isCancel()) {
      target = button;
      break;
    }
  }
  // Only a form with a default button takes Enter, as a dialog does; then a
  // button with the focus is the one pressed.
  if (!target) return false;
  if (key == DialogKey::Enter && focus && &focus->form() == &form && focus->kind() == ControlKind::Button &&
      Usable(*focus))
    target = static_cast<Button*>(focus);
  if (!Usable(*target)) return false;
  target->click();
  return true;
}

}  // namespace zk::ui
