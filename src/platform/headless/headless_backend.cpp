#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/codepage932.h"
#include "platform/text_decoding.h"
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

void HeadlessBackend::changeScreenScale(ui::Desktop& desktop, double twipsPerPixelX, double twipsPerPixelY) {
  const double oldX = screenMetrics.twipsPerPixelX, oldY = screenMetrics.twipsPerPixelY;
  screenMetrics.twipsPerPixelX = twipsPerPixelX;
  screenMetrics.twipsPerPixelY = twipsPerPixelY;
  for (ui::Form* f : desktop.forms())
    if (f->loaded() && f->onScreenScaleChanged) f->onScreenScaleChanged(oldX, oldY);
}

bool HeadlessBackend::createForm(ui::Form& form) {
  if (std::find(failCreating.begin(), failCreating.end(), form.name()) != failCreating.end()) return false;
  FormRecord& r = forms_[&form];
  ++r.created;
  r.handle = nextHandle_++;
  damage_[&form].reset(LinesOf(form));
  return true;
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
  const FormRecord::Look look{form.visible(), form.windowState()};
  if (r.looks.empty() || !(r.looks.back() == look)) r.looks.push_back(look);
}

void HeadlessBackend::controlChanged(ui::Control& control, ui::Prop) {
  ++changes_[&control];
  ++totalChanges_;
  if (control.kind() == ui::ControlKind::Line)
    damage_[&control.form()].noteChange(static_cast<ui::Line&>(control));
}

ui::MenuItem* HeadlessBackend::trackPopupMenu(ui::Form&, ui::MenuItem& menu, ui::Form* returnTo) {
  popupsShown.push_back(menu.name());
  if (returnTo && returnTo->visible()) activatedAfterPopup.push_back(returnTo->name());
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

void HeadlessBackend::waitForEvents(int) {
  ++waits;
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

namespace {

// Paths are UTF-8 inside the program; a narrow path would be taken in the
// system's code page on Windows.
std::filesystem::path PathOf(const std::string& utf8) { return std::u8string(utf8.begin(), utf8.end()); }

}  // namespace

bool HeadlessBackend::fileExists(const std::string& path) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(PathOf(path), ec);
}

std::optional<std::string> HeadlessBackend::readFileBytes(const std::string& path) {
  if (unreadableFiles.count(path) != 0) return std::nullopt;
  std::ifstream in(PathOf(path), std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool HeadlessBackend::replaceFileBytes(const std::string& path, const std::string& bytes) {
  if (failFileWrites) return false;
  const std::filesystem::path target = PathOf(path);
  const std::filesystem::path temp = PathOf(path + ".new");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const bool fits = !diskSpace || bytes.size() <= *diskSpace;
    out.write(bytes.data(), static_cast<std::streamsize>(fits ? bytes.size() : *diskSpace));
    // Closed before it is removed: Windows keeps an open file.
    out.close();
    if (!out || !fits) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, target, ec);
  if (!ec) return true;
  std::error_code ignored;
  std::filesystem::remove(temp, ignored);
  return false;
}

std::optional<std::string> HeadlessBackend::utf8FromCodePage932(const std::string& bytes) const {
  return Utf8FromCodePage932(bytes);
}

std::optional<std::string> HeadlessBackend::codePage932FromUtf8(const std::string& utf8) const {
  return CodePage932FromUtf8(utf8);
}

}  // namespace zk

namespace zk {

HttpResponse HeadlessBackend::Served(const std::string& body, const std::string& contentType) {
  DecodedBody decoded = DecodeHttpBody(body, CharsetOfContentType(contentType));
  return HttpResponse{std::move(decoded.text), body, std::move(decoded.charset)};
}

std::optional<std::string> HeadlessBackend::environmentVariable(const std::string& name) const {
  auto it = environment.find(name);
  if (it == environment.end()) return std::nullopt;
  return it->second;
}

double HeadlessBackend::randomUnit() {
  if (randomValues.empty()) return 0.0;
  const double r = randomValues.front();
  randomValues.pop_front();
  return r;
}

std::optional<HttpResponse> HeadlessBackend::httpGet(const HttpRequest& request) {
  httpRequests.push_back(request);
  if (onHttpWait) onHttpWait();
  if (httpAnswers.empty()) return std::nullopt;
  std::optional<HttpResponse> answer = std::move(httpAnswers.front());
  httpAnswers.pop_front();
  return answer;
}

}  // namespace zk
