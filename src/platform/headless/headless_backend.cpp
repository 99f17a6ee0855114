#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/codepage932.h"
#include "platform/temporary_file_name.h"
#include "platform/text_decoding.h"
#include "platform/twips.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialog.h"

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
  return damage_[&f].takeDamage(screenMetrics.twipsPerPixelX, screenMetrics.twipsPerPixelY, f.origin());
}

void HeadlessBackend::tickTimers(ui::Desktop& desktop) {
  std::vector<ui::Timer*> timers;
  for (ui::Form* f : desktop.forms())
    for (ui::Control* c : f->controls())
      if (c->kind() == ui::ControlKind::Timer) timers.push_back(static_cast<ui::Timer*>(c));
  for (ui::Timer* t : timers) t->tick();
}

namespace {

// As a window's client point: the form's corner taken off, its origin put on.
ui::MouseEvent EventOn(const ui::Form& form, int button, int shift, PixelPoint at, const ScreenMetrics& m) {
  const float x = static_cast<float>(PixelsToTwips(at.x, m.twipsPerPixelX) - form.left() +
                                     PixelsToTwips(form.origin().x, m.twipsPerPixelX));
  const float y = static_cast<float>(PixelsToTwips(at.y, m.twipsPerPixelY) - form.top() +
                                     PixelsToTwips(form.origin().y, m.twipsPerPixelY));
  return {button, shift, x, y, at};
}

}  // namespace

void HeadlessBackend::mouseDown(ui::Form& form, int button, std::optional<PixelPoint> at, int shift) {
  if (form.loaded() && form.onMouseDown)
    form.onMouseDown(EventOn(form, button, shift, at.value_or(cursor), screenMetrics));
}

void HeadlessBackend::mouseMove(ui::Form& form, int buttons, std::optional<PixelPoint> at) {
  if (form.loaded() && form.onMouseMove)
    form.onMouseMove(EventOn(form, buttons, 0, at.value_or(cursor), screenMetrics));
}

void HeadlessBackend::mouseUp(ui::Form& form, std::optional<PixelPoint> at, int shift) {
  if (form.loaded() && form.onMouseUp)
    form.onMouseUp(EventOn(form, ui::kLeftButton, shift, at.value_or(cursor), screenMetrics));
}

void HeadlessBackend::captureMouse(ui::Form& form, bool on) {
  if (on)
    capture_ = &form;
  else if (capture_ == &form)
    capture_ = nullptr;
}

void HeadlessBackend::takeMouseCapture() {
  ui::Form* lost = std::exchange(capture_, nullptr);
  if (lost && lost->loaded() && lost->onMouseCaptureLost) lost->onMouseCaptureLost();
}

void HeadlessBackend::changeScreenScale(ui::Desktop& desktop, double twipsPerPixelX, double twipsPerPixelY) {
  const double oldX = screenMetrics.twipsPerPixelX, oldY = screenMetrics.twipsPerPixelY;
  screenMetrics.twipsPerPixelX = twipsPerPixelX;
  screenMetrics.twipsPerPixelY = twipsPerPixelY;
  for (ui::Form* f : desktop.forms())
    if (f->loaded() && f->onScreenScaleChanged) f->onScreenScaleChanged(oldX, oldY);
}

MonitorList HeadlessBackend::monitors() const {
  return monitorList.empty() ? Services::monitors() : monitorList;
}

void HeadlessBackend::changeMonitors(ui::Desktop& desktop, MonitorList monitors) {
  monitorList = std::move(monitors);
  // As the system settles on a layout: the factors follow its primary's
  // DPI first, whether or not a shown form heard of it as a DPI change.
  if (const Monitor* primary = PrimaryMonitor(monitorList)) {
    const double tpp = TwipsPerPixelOf(*primary);
    if (tpp != screenMetrics.twipsPerPixelX || tpp != screenMetrics.twipsPerPixelY)
      changeScreenScale(desktop, tpp, tpp);
  }
  for (ui::Form* f : desktop.forms())
    if (f->loaded() && f->onDisplayChanged) f->onDisplayChanged();
}

bool HeadlessBackend::createForm(ui::Form& form) {
  if (std::find(failCreating.begin(), failCreating.end(), form.name()) != failCreating.end()) return false;
  FormRecord& r = forms_[&form];
  ++r.created;
  r.handle = nextHandle_++;
  damage_[&form].reset(LinesOf(form));
  // A new window paints all it shows: what the sketches show is where the
  // next change starts from.
  for (const ui::Control* c : form.controls()) {
    if (c->kind() != ui::ControlKind::Sketch) continue;
    const auto& sketch = static_cast<const ui::Sketch&>(*c);
    sketchDraws_[&sketch].shown = sketch.visible() ? sketch.items() : std::vector<ui::SketchItem>{};
  }
  return true;
}

void HeadlessBackend::destroyForm(ui::Form& form) {
  FormRecord& r = forms_[&form];
  ++r.destroyed;
  if (capture_ == &form) capture_ = nullptr;
  r.handle = 0;
  std::erase_if(hotKeys, [&](const RegisteredHotKey& h) { return h.form == &form; });
  modalOwners_.erase(&form);
  for (auto& [dialog, owner] : modalOwners_)
    if (owner == &form) owner = nullptr;
}

void HeadlessBackend::setWindowRegion(ui::Form& form, const ui::WindowRegion& region) {
  FormRecord& r = forms_[&form];
  ++r.regionCalls;
  r.region = region;
}

void HeadlessBackend::clearWindowRegion(ui::Form& form) {
  FormRecord& r = forms_[&form];
  ++r.regionCalls;
  r.region.reset();
}

void HeadlessBackend::formChanged(ui::Form& form, ui::FormProp prop) {
  FormRecord& r = forms_[&form];
  // The whole window is painted again from the new origin.
  if (prop == ui::FormProp::Origin) damage_[&form].reset(LinesOf(form));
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
  if (control.kind() == ui::ControlKind::PictureBox) {
    const auto& box = static_cast<const ui::PictureBox&>(control);
    const ui::PictureBoxCells cells =
        ui::CellsOf(box.view(), TwipsToPixels(box.width(), screenMetrics.twipsPerPixelX),
                    TwipsToPixels(box.height(), screenMetrics.twipsPerPixelY));
    std::vector<ScreenPixel> shown(static_cast<std::size_t>(std::max(cells.x.count(), 0)) *
                                   static_cast<std::size_t>(std::max(cells.y.count(), 0)));
    ui::CopyShownPixels(cells, box.picture() ? box.picture()->view() : PictureView(),
                        PixelOfColour(box.outsideColour()), shown.data());
    pictureDraws_[&box].push_back({box.picture().get(), box.view(), cells, std::move(shown)});
  }
  if (control.kind() == ui::ControlKind::Sketch) {
    const auto& sketch = static_cast<const ui::Sketch&>(control);
    SketchDraws& draws = sketchDraws_[&sketch];
    std::vector<ui::SketchItem> shown = sketch.visible() ? sketch.items() : std::vector<ui::SketchItem>{};
    draws.damage.push_back(ui::SketchDamage(draws.shown, shown));
    draws.shown = std::move(shown);
  }
  if (control.kind() == ui::ControlKind::TextShape) {
    const auto& shape = static_cast<const ui::TextShape&>(control);
    PixelRect plate;
    if (shape.visible()) {
      const double tx = screenMetrics.twipsPerPixelX, ty = screenMetrics.twipsPerPixelY;
      const PixelPoint origin = shape.form().origin();
      plate.left = TwipsToPixels(shape.left(), tx) - origin.x;
      plate.top = TwipsToPixels(shape.top(), ty) - origin.y;
      plate.right = plate.left + TwipsToPixels(shape.width(), tx);
      plate.bottom = plate.top + TwipsToPixels(shape.height(), ty);
    }
    textDraws_[&shape].push_back({shape.text(), plate});
  }
}

ui::TextExtent HeadlessBackend::textExtent(const std::string& text) {
  int lines = 1, longest = 0, length = 0;
  for (const char c : text) {
    if (c == '\n') {
      ++lines;
      length = 0;
      continue;
    }
    // Characters, not bytes: a UTF-8 continuation byte starts none.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) longest = std::max(longest, ++length);
  }
  return {RoundHalfEven(kCharacterWidthAt96 * longest * 15.0 / screenMetrics.twipsPerPixelX),
          RoundHalfEven(kLineHeightAt96 * lines * 15.0 / screenMetrics.twipsPerPixelY)};
}

ScreenPixel HeadlessBackend::PictureBoxDraw::at(PixelPoint boxPixel) const {
  const PixelPoint p = cells.pixelAt(boxPixel), first = cells.first();
  return shown.at(static_cast<std::size_t>(p.y - first.y) * static_cast<std::size_t>(cells.x.count()) +
                  static_cast<std::size_t>(p.x - first.x));
}

ui::MenuItem* HeadlessBackend::trackPopupMenu(ui::Form&, ui::MenuItem& menu, ui::Form* returnTo) {
  popupsShown.push_back(menu.name());
  if (whilePopupOpen) whilePopupOpen();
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

bool HeadlessBackend::trayBalloon(ui::Form&, const std::string& title, const std::string& text) {
  if (!trayIconPresent) return false;
  balloons.push_back({title, text});
  return true;
}

HotKeyRegistration HeadlessBackend::registerHotKey(ui::Form& form, int id, const HotKey& hotKey) {
  if (!form.loaded()) return HotKeyRegistration::Failed;
  unregisterHotKey(form, id);
  const bool heldElsewhere =
      std::find(takenHotKeys.begin(), takenHotKeys.end(), hotKey) != takenHotKeys.end();
  const bool heldHere = std::any_of(hotKeys.begin(), hotKeys.end(),
                                    [&](const RegisteredHotKey& h) { return h.hotKey == hotKey; });
  if (heldElsewhere || heldHere) return HotKeyRegistration::Taken;
  hotKeys.push_back({&form, id, hotKey});
  return HotKeyRegistration::Registered;
}

void HeadlessBackend::unregisterHotKey(ui::Form& form, int id) {
  std::erase_if(hotKeys, [&](const RegisteredHotKey& h) { return h.form == &form && h.id == id; });
}

bool HeadlessBackend::pressHotKey(const HotKey& hotKey) {
  for (const RegisteredHotKey& h : hotKeys) {
    if (!(h.hotKey == hotKey)) continue;
    auto* form = const_cast<ui::Form*>(h.form);
    if (form->onHotKey) form->onHotKey(h.id);
    return true;
  }
  return false;
}

std::optional<std::string> HeadlessBackend::chooseSaveFile(ui::Form*, const SaveFileRequest& request) {
  saveFileRequests.push_back(request);
  if (saveFileAnswers.empty()) return std::nullopt;
  std::optional<std::string> answer = std::move(saveFileAnswers.front());
  saveFileAnswers.pop_front();
  return answer;
}

void HeadlessBackend::beginModal(ui::Form& dialog, ui::Form* owner) { modalOwners_[&dialog] = owner; }

void HeadlessBackend::runModal(ui::Form& dialog) {
  const auto it = modalOwners_.find(&dialog);
  const ui::Form* owner = it == modalOwners_.end() ? nullptr : it->second;
  const ui::Form* outer = blockedOwner_;
  blockedOwner_ = owner;
  modals.push_back({dialog.name(), owner ? owner->name() : std::string()});
  const auto open = [&dialog] { return dialog.loaded() && dialog.visible(); };
  if (!modalScripts.empty()) {
    const std::function<void(ui::Form&)> script = std::move(modalScripts.front());
    modalScripts.pop_front();
    if (script) script(dialog);
  }
  if (open()) ui::PressDialogKey(dialog, ui::DialogKey::Escape);
  if (open()) dialog.nativeCloseRequested(ui::CloseReason::UserCloseBox);
  if (open()) dialog.hide();
  modalOwners_.erase(&dialog);
  blockedOwner_ = outer;
}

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
  ++messageBoxesUp_;
  if (whileMessageShown) whileMessageShown(text);
  --messageBoxesUp_;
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
  clipboardImage.reset();
  return true;
}

bool HeadlessBackend::clipboardSetText(const std::string& utf8) {
  if (failClipboardSet) return false;
  clipboard = utf8;
  clipboardImage.reset();
  ++clipboardWrites;
  return true;
}

}  // namespace zk

namespace zk {

namespace {

// Paths are UTF-8 inside the program; a narrow path would be taken in the
// system's code page on Windows.
std::filesystem::path PathOf(const std::string& utf8) { return std::u8string(utf8.begin(), utf8.end()); }

std::string NameOf(const std::filesystem::path& path) {
  const std::u8string name = path.filename().u8string();
  return std::string(name.begin(), name.end());
}

// Beside the target, under a name that nothing in the folder has yet.
std::optional<std::filesystem::path> NewTemporaryPath(const std::filesystem::path& target) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    const std::filesystem::path temp =
        target.parent_path() / PathOf(TemporaryFileName(NameOf(target), NextTemporaryToken()));
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(temp, ec))) return temp;
  }
  return std::nullopt;
}

// What writes cut short left of the target; what cannot go stays.
void RemoveLeftovers(const std::filesystem::path& target) {
  const std::string name = NameOf(target);
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(target.parent_path(), ec)) {
    std::error_code ignored;
    if (!entry.is_regular_file(ignored) || !IsTemporaryFileNameOf(NameOf(entry.path()), name)) continue;
    // Windows removes no read-only file.
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove(entry.path(), ignored);
  }
}

}  // namespace

bool HeadlessBackend::fileExists(const std::string& path) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(PathOf(path), ec);
}

std::optional<std::string> HeadlessBackend::readFileBytes(const std::string& path, std::size_t maxBytes) {
  FileRead read = readFile(path, maxBytes);
  if (read.fault != FileFault::None) return std::nullopt;
  return std::move(read.bytes);
}

FileRead HeadlessBackend::readFile(const std::string& path, std::size_t maxBytes) {
  filesRead.push_back(path);
  if (unreadableFiles.count(path) != 0 || lockedFiles.count(path) != 0) return {FileFault::Locked, {}};
  const std::filesystem::path file = PathOf(path);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return {FileFault::Missing, {}};
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) return {FileFault::Failed, {}};
  if (size > maxBytes) return {FileFault::TooLarge, {}};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {FileFault::NoAccess, {}};
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(size));
  // Read in pieces, so that a file grown since is caught at the bound.
  std::vector<char> piece(1 << 16);
  while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0) {
    bytes.append(piece.data(), static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > maxBytes) return {FileFault::TooLarge, {}};
  }
  if (in.bad()) return {FileFault::Failed, {}};
  return {FileFault::None, std::move(bytes)};
}

bool HeadlessBackend::replaceFileBytes(const std::string& path, const std::string& bytes) {
  return replaceFile(path, bytes) == FileFault::None;
}

namespace {

bool ReadOnly(const std::filesystem::file_status& status) {
  return (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
}

}  // namespace

FileFault HeadlessBackend::replaceFile(const std::string& path, const std::string& bytes) {
  if (failFileWrites) return FileFault::NoAccess;
  if (lockedFiles.count(path) != 0) return FileFault::Locked;
  namespace fs = std::filesystem;
  const fs::path target = PathOf(path);
  std::error_code ignored;
  const fs::file_status old = fs::status(target, ignored);
  const bool exists = fs::exists(old);
  // A read-only file is the user's to change.
  if (exists && (!fs::is_regular_file(old) || ReadOnly(old))) return FileFault::NoAccess;
  const std::optional<fs::path> temp = NewTemporaryPath(target);
  if (!temp) return FileFault::Failed;
  {
    std::ofstream out(*temp, std::ios::binary | std::ios::trunc);
    if (!out) return FileFault::NoAccess;
    const bool fits = !diskSpace || bytes.size() <= *diskSpace;
    out.write(bytes.data(), static_cast<std::streamsize>(fits ? bytes.size() : *diskSpace));
    // Closed before it is removed: Windows keeps an open file.
    out.close();
    if (!out || !fits) {
      fs::remove(*temp, ignored);
      return fits ? FileFault::Failed : FileFault::Full;
    }
  }
  // The old file's permissions stay, as its attributes do on Windows.
  std::error_code ec;
  if (exists) fs::permissions(*temp, old.permissions(), ec);
  if (!ec) fs::rename(*temp, target, ec);
  if (ec) {
    fs::remove(*temp, ignored);
    return FileFault::Failed;
  }
  RemoveLeftovers(target);
  return FileFault::None;
}

FileFault HeadlessBackend::appendFile(const std::string& path,
                                      const std::function<std::string(const FileEnds&)>& compose) {
  if (lockedFiles.count(path) != 0) return FileFault::Locked;
  namespace fs = std::filesystem;
  const fs::path file = PathOf(path);
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  const bool exists = fs::exists(status);
  if (exists && !fs::is_regular_file(status)) return FileFault::NoAccess;
  if (failFileWrites || (exists && ReadOnly(status))) return FileFault::NoAccess;
  FileEnds ends;
  if (exists) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && in.fail()) return FileFault::Failed;
    ends.size = bytes.size();
    ends.head = bytes.substr(0, kFileEndBytes);
    ends.tail = bytes.substr(bytes.size() - std::min(bytes.size(), kFileEndBytes));
  }
  const std::string bytes = compose(ends);
  const bool fits = !diskSpace || bytes.size() <= *diskSpace;
  {
    std::ofstream out(file, std::ios::binary | std::ios::app);
    if (!out) return exists ? FileFault::NoAccess : FileFault::Missing;
    out.write(bytes.data(), static_cast<std::streamsize>(fits ? bytes.size() : *diskSpace));
    out.close();
    if (out && fits) return FileFault::None;
  }
  // What reached the file goes again, and a file made now with it.
  std::error_code ignored;
  if (exists)
    fs::resize_file(file, ends.size, ignored);
  else
    fs::remove(file, ignored);
  return fits ? FileFault::Failed : FileFault::Full;
}

FileFault HeadlessBackend::renameFile(const std::string& from, const std::string& to) {
  if (lockedFiles.count(from) != 0) return FileFault::Locked;
  if (failFileWrites) return FileFault::NoAccess;
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_regular_file(PathOf(from), ec)) return FileFault::Missing;
  if (fs::exists(fs::symlink_status(PathOf(to), ec))) return FileFault::Failed;
  fs::rename(PathOf(from), PathOf(to), ec);
  return ec ? FileFault::Failed : FileFault::None;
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

namespace zk {

std::optional<Picture> HeadlessBackend::takeScreenPicture(const std::vector<PixelRect>& areas) {
  picturesTaken.push_back(steppedAside);
  picturedAreas.push_back(areas);
  std::vector<std::string>& shown = shownInPictures.emplace_back();
  for (const auto& [form, r] : forms_) {
    if (r.handle == 0 || !form->visible() || form->windowState() == ui::WindowState::Minimized) continue;
    if (std::find(steppedAside.begin(), steppedAside.end(), form->name()) == steppedAside.end())
      shown.push_back(form->name());
  }
  if (messageBoxesUp_ > 0) shown.push_back("MessageBox");
  if (!screenPicture) return std::nullopt;
  const PictureView screen = screenPicture->view();
  Picture taken = Picture::Filled(areas, 0);
  for (const PictureTile& tile : taken.tiles()) {
    const int width = tile.bounds.right - tile.bounds.left;
    for (int y = tile.bounds.top; y < tile.bounds.bottom; ++y)
      screen.readRow(tile.bounds.left, y, width, 0, const_cast<ScreenPixel*>(tile.row(y)));
  }
  return taken;
}

bool HeadlessBackend::stepAside(ui::Form& form) {
  if (std::find(failSteppingAside.begin(), failSteppingAside.end(), form.name()) != failSteppingAside.end())
    return false;
  if (std::find(steppedAside.begin(), steppedAside.end(), form.name()) == steppedAside.end())
    steppedAside.push_back(form.name());
  return true;
}

void HeadlessBackend::comeBack(ui::Form& form) { std::erase(steppedAside, form.name()); }

}  // namespace zk

namespace zk {

std::optional<Picture> HeadlessBackend::drawPicture(const PictureView& screen, PixelRect area,
                                                    ScreenPixel outside,
                                                    const std::vector<ui::SketchItem>& items,
                                                    PixelPoint itemsOrigin) {
  picturesDrawn.push_back({area, outside, items, itemsOrigin});
  if (area.empty()) return std::nullopt;
  Picture drawn = Picture::Filled({area}, outside);
  const PictureTile& tile = drawn.tiles().front();
  const int width = area.right - area.left;
  for (int y = area.top; y < area.bottom; ++y)
    screen.readRow(area.left, y, width, outside, const_cast<ScreenPixel*>(tile.row(y)));
  for (const ui::SketchItem& item : items) {
    for (const ui::SketchPlate& plate : item.plates) {
      const int left = std::max(area.left, plate.bounds.left + itemsOrigin.x);
      const int right = std::min(area.right, plate.bounds.right + itemsOrigin.x);
      const int top = std::max(area.top, plate.bounds.top + itemsOrigin.y);
      const int bottom = std::min(area.bottom, plate.bounds.bottom + itemsOrigin.y);
      for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) drawn.set(x, y, PixelOfColour(plate.plateColor));
    }
  }
  return drawn;
}

std::string HeadlessBackend::HeadlessPng(const PictureTile& image) {
  const PixelRect& b = image.bounds;
  std::string bytes = std::string(kHeadlessPngMark) + " " + std::to_string(b.right - b.left) + "x" +
                      std::to_string(b.bottom - b.top) + "\n";
  const std::size_t count =
      static_cast<std::size_t>(b.right - b.left) * static_cast<std::size_t>(b.bottom - b.top);
  bytes.append(reinterpret_cast<const char*>(image.pixels), count * sizeof(ScreenPixel));
  return bytes;
}

EncodedImage HeadlessBackend::encodePng(const PictureTile& image) {
  if (failPngEncoder) return {ImageFault::NoEncoder, {}};
  return {ImageFault::None, HeadlessPng(image)};
}

bool HeadlessBackend::clipboardSetImage(const PictureTile& image, const std::string& png) {
  if (failClipboardClear || failClipboardSet) return false;
  const PixelRect& b = image.bounds;
  const std::size_t count =
      static_cast<std::size_t>(b.right - b.left) * static_cast<std::size_t>(b.bottom - b.top);
  clipboard.reset();
  clipboardImage = ClipboardImage{b, std::vector<ScreenPixel>(image.pixels, image.pixels + count), png};
  ++clipboardWrites;
  return true;
}

}  // namespace zk
