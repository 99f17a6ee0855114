#include "platform/headless/headless_backend.h"

#include <iconv.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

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

// Converts with glibc's iconv; fails on bytes or characters the target
// code page lacks.
std::optional<std::string> Convert(const char* to, const char* from, const std::string& in) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out(in.size() * 4 + 16, '\0');
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1)) return std::nullopt;
  out.resize(out.size() - dstLeft);
  return out;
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

bool HeadlessBackend::trayAdd(ui::Form&, const std::string& tip) {
  ++trayAdds;
  bool ok = true;
  if (!trayAnswers.empty()) {
    ok = trayAnswers.front();
    trayAnswers.pop_front();
  }
  if (ok) {
    trayIconPresent = true;
    trayTip = tip;
  }
  return ok;
}

bool HeadlessBackend::trayDelete(ui::Form&) {
  ++trayDeletes;
  const bool was = trayIconPresent;
  trayIconPresent = false;
  return was;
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

namespace zk {

bool HeadlessBackend::fileExists(const std::string& path) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> HeadlessBackend::readFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool HeadlessBackend::replaceFileBytes(const std::string& path, const std::string& bytes) {
  if (failFileWrites) return false;
  const std::string temp = path + ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (!ec) return true;
  std::error_code ignored;
  std::filesystem::remove(temp, ignored);
  return false;
}

std::optional<std::string> HeadlessBackend::utf8FromCodePage932(const std::string& bytes) const {
  return Convert("UTF-8", "CP932", bytes);
}

std::optional<std::string> HeadlessBackend::codePage932FromUtf8(const std::string& utf8) const {
  return Convert("CP932", "UTF-8", utf8);
}

}  // namespace zk
