#include "platform/headless/headless_backend.h"

#include "platform/ui/desktop.h"

namespace zk {

std::unique_ptr<Backend> CreateBackend() { return std::make_unique<HeadlessBackend>(); }

namespace {

std::vector<const ui::Line*> LinesOf(const ui::Form& form) {
  std::vector<const ui::Line*> lines;
  for (const ui::Control* c : form.controls())
    if (c->kind() == ui::ControlKind::Line) lines.push_back(static_cast<const ui::Line*>(c));
  return lines;
}

// A disabled or hidden item, or one inside a disabled submenu, cannot be chosen.
ui::MenuItem* FindReachable(ui::MenuItem& menu, const std::string& name) {
  for (auto& child : menu.children()) {
    if (!child->enabled() || !child->visible() || child->isSeparator()) continue;
    if (child->name() == name) return child.get();
    if (ui::MenuItem* hit = FindReachable(*child, name)) return hit;
  }
  return nullptr;
}

}  // namespace

int HeadlessBackend::changesOf(const ui::Control& c) const {
  auto it = changes_.find(&c);
  return it == changes_.end() ? 0 : it->second;
}

std::vector<PixelRect> HeadlessBackend::takeDamage(const ui::Form& f) {
  return damage_[&f].takeDamage(screenMetrics.twipsPerPixelX, screenMetrics.twipsPerPixelY);
}

void HeadlessBackend::tickTimers(ui::Desktop& desktop) {
  std::vector<ui::Timer*> timers;
  for (ui::Form* f : desktop.forms())
    for (ui::Control* c : f->controls())
      if (c->kind() == ui::ControlKind::Timer) timers.push_back(static_cast<ui::Timer*>(c));
  for (ui::Timer* t : timers) t->tick();
}

void HeadlessBackend::createForm(ui::Form& form) {
  FormRecord& r = forms_[&form];
  ++r.created;
  r.handle = nextHandle_++;
  damage_[&form].reset(LinesOf(form));
}

void HeadlessBackend::destroyForm(ui::Form& form) {
  FormRecord& r = forms_[&form];
  ++r.destroyed;
  r.handle = 0;
}

void HeadlessBackend::formChanged(ui::Form& form, ui::FormProp prop) {
  FormRecord& r = forms_[&form];
  if (prop == ui::FormProp::Topmost) ++r.topmostCalls;
  ++r.changes;
}

void HeadlessBackend::controlChanged(ui::Control& control, ui::Prop) {
  ++changes_[&control];
  ++totalChanges_;
  if (control.kind() == ui::ControlKind::Line)
    damage_[&control.form()].noteChange(static_cast<ui::Line&>(control));
}

ui::MenuItem* HeadlessBackend::trackPopupMenu(ui::Form&, ui::MenuItem& menu) {
  popupsShown.push_back(menu.name());
  if (popupChoices.empty()) return nullptr;
  const std::string choice = popupChoices.front();
  popupChoices.pop_front();
  if (choice.empty()) return nullptr;
  return FindReachable(menu, choice);
}

void HeadlessBackend::dragByCaption(ui::Form& form) { ++forms_[&form].captionDrags; }

std::uintptr_t HeadlessBackend::nativeHandle(const ui::Form& form) const {
  auto it = forms_.find(&form);
  return it == forms_.end() ? 0 : it->second.handle;
}

void HeadlessBackend::yield() {
  ++yields;
  if (onYield) onYield();
}

int HeadlessBackend::messageBox(const std::string& text, MessageIcon icon, MessageButtons buttons) {
  messages.push_back({text, icon, buttons});
  if (!answers.empty()) {
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
  return buttons == MessageButtons::Ok ? kAnswerOk : kAnswerCancel;
}

bool HeadlessBackend::clipboardClear() {
  if (failClipboardClear) return false;
  clipboard.reset();
  return true;
}

bool HeadlessBackend::clipboardSetText(const std::string& utf8) {
  if (failClipboardSet) return false;
  clipboard = utf8;
  ++clipboardWrites;
  return true;
}

}  // namespace zk
