#include "platform/ui/form.h"

#include <algorithm>

#include "platform/ui/desktop.h"

namespace zk::ui {

Form::Form(Desktop& desktop, std::string name) : desktop_(desktop), name_(std::move(name)) {
  desktop_.registerForm(this);
}

// A subclass's controls are gone by now (each unregistered itself), so the
// backend sees a form without controls.
Form::~Form() {
  if (loaded_) desktop_.windows().destroyForm(*this);
  peer.reset();
  desktop_.unregisterForm(this);
}

void Form::unregisterControl(Control* c) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
}

void Form::finishDesign() {
  design_ = s_;
  for (Control* c : controls_) c->saveDesign();
  for (auto& m : menus_) m->saveDesign();
}

void Form::notify(FormProp p) {
  if (loaded_) desktop_.windows().formChanged(*this, p);
}

void Form::controlChanged(Control& c, Prop p) {
  if (loaded_) desktop_.windows().controlChanged(c, p);
}

void Form::move(int left, int top, int width, int height) {
  if (s_.left == left && s_.top == top && s_.width == width && s_.height == height) return;
  const bool resized = s_.width != width || s_.height != height;
  s_.left = left;
  s_.top = top;
  s_.width = width;
  s_.height = height;
  notify(FormProp::Geometry);
  if (resized && loaded_ && onResize) onResize();
}

void Form::centreOnScreen() {
  const ScreenMetrics m = desktop_.services().screen();
  const double screenWidth = PixelsToTwips(m.widthPx, m.twipsPerPixelX);
  const double screenHeight = PixelsToTwips(m.heightPx, m.twipsPerPixelY);
  move(RoundHalfEven(screenWidth / 2 - s_.width / 2.0), RoundHalfEven(screenHeight / 2 - s_.height / 2.0),
       s_.width, s_.height);
}

void Form::setCaption(std::string c) {
  if (s_.caption == c) return;
  s_.caption = std::move(c);
  notify(FormProp::Caption);
}

void Form::setBackColor(Colour c) {
  if (s_.backColor == c) return;
  s_.backColor = c;
  notify(FormProp::BackColor);
}

void Form::setWindowState(WindowState st) {
  if (s_.windowState == st) return;
  s_.windowState = st;
  notify(FormProp::WindowState);
  if (loaded_ && onResize) onResize();
}

void Form::load() {
  if (loaded_) return;
  s_ = design_;
  for (Control* c : controls_) c->restoreDesign();
  for (auto& m : menus_) m->restoreDesign();
  loaded_ = true;
  closed_ = false;
  if (!desktop_.windows().createForm(*this)) {
    for (Control* c : controls_) c->peer.reset();
    peer.reset();
    loaded_ = false;
    return;
  }
  if (onLoad) onLoad();
}

void Form::nativeCloseRequested(CloseReason reason) {
  if (!loaded_) return;
  if (onCloseRequest)
    onCloseRequest(reason);
  else
    unload(reason);
}

void Form::show() {
  load();
  if (!loaded_ || s_.visible) return;
  s_.visible = true;
  notify(FormProp::Visible);
}

void Form::hide() {
  if (!s_.visible) return;
  s_.visible = false;
  notify(FormProp::Visible);
}

bool Form::unload(CloseReason reason) {
  if (!loaded_) return true;
  if (unloading_) return false;
  unloading_ = true;
  bool cancel = false;
  if (onQueryUnload) onQueryUnload(cancel, reason);
  if (cancel && canCancelClose) {
    unloading_ = false;
    return false;
  }
  if (onUnload) onUnload();
  desktop_.windows().destroyForm(*this);
  for (Control* c : controls_) c->peer.reset();
  peer.reset();
  loaded_ = false;
  closed_ = true;
  s_.visible = false;
  unloading_ = false;
  return true;
}

void Form::setTopmostPixels(int leftPx, int topPx, int widthPx, int heightPx) {
  const ScreenMetrics m = desktop_.services().screen();
  s_.left = PixelsToTwips(leftPx, m.twipsPerPixelX);
  s_.top = PixelsToTwips(topPx, m.twipsPerPixelY);
  s_.width = PixelsToTwips(widthPx, m.twipsPerPixelX);
  s_.height = PixelsToTwips(heightPx, m.twipsPerPixelY);
  s_.topmost = true;
  // A call, not a property: it re-asserts the z-order every time.
  notify(FormProp::Topmost);
}

void Form::setTopmostInPlace() {
  const ScreenMetrics m = desktop_.services().screen();
  setTopmostPixels(TwipsToPixels(s_.left, m.twipsPerPixelX), TwipsToPixels(s_.top, m.twipsPerPixelY),
                   TwipsToPixels(s_.width, m.twipsPerPixelX), TwipsToPixels(s_.height, m.twipsPerPixelY));
}

void Form::makeLayered(std::uint8_t alpha) {
  s_.alpha = alpha;
  notify(FormProp::Alpha);
}

void Form::setWindowRegion(const WindowRegion& region) {
  s_.region = region;
  // A call, not a property: each one hands a new region to the window.
  if (loaded_) desktop_.windows().setWindowRegion(*this, region);
}

void Form::clearWindowRegion() {
  if (!s_.region) return;
  s_.region.reset();
  if (loaded_) desktop_.windows().clearWindowRegion(*this);
}

void Form::setOrigin(PixelPoint origin) {
  if (s_.origin == origin) return;
  s_.origin = origin;
  notify(FormProp::Origin);
}

void Form::setTextScale(double scale) {
  if (s_.textScale == scale) return;
  s_.textScale = scale;
  notify(FormProp::TextScale);
}

WindowRegion WindowRegion::Of(const std::vector<PixelRect>& rects) {
  WindowRegion region;
  if (rects.empty()) return region;
  region.whole = rects.front();
  region.joined.assign(rects.begin() + 1, rects.end());
  return region;
}

void Form::dragByCaption() {
  if (loaded_) desktop_.windows().dragByCaption(*this);
}

void Form::captureMouse(bool on) {
  if (loaded_) desktop_.windows().captureMouse(*this, on);
}

MenuItem* Form::popupMenu(MenuItem& menu, Form* returnTo) {
  if (!loaded_ || desktop_.ending()) return nullptr;
  MenuItem* chosen = desktop_.windows().trackPopupMenu(*this, menu, returnTo);
  // The menu's modal loop may have run a shutdown or closed the form the
  // menu belongs to: the command would act on forms that are gone, or load
  // one again after the shutdown and keep the program alive.
  if (!loaded_ || (returnTo && !returnTo->loaded()) || desktop_.ending()) return nullptr;
  if (chosen && chosen->enabled() && !chosen->isSeparator() && !chosen->isSubmenu()) chosen->click();
  return chosen;
}

std::uintptr_t Form::handle() const { return loaded_ ? desktop_.windows().nativeHandle(*this) : 0; }

MenuItem& Form::addMenu(std::string name, std::string caption) {
  menus_.push_back(std::make_unique<MenuItem>(std::move(name), std::move(caption)));
  return *menus_.back();
}

void Form::nativeMoved(int left, int top, int width, int height) {
  const bool resized = s_.width != width || s_.height != height;
  s_.left = left;
  s_.top = top;
  s_.width = width;
  s_.height = height;
  if (resized && loaded_ && onResize) onResize();
}

void Form::nativeStateChanged(WindowState st) {
  if (s_.windowState == st) return;
  s_.windowState = st;
  if (st == WindowState::Normal && !s_.visible) s_.visible = true;
  if (loaded_ && onResize) onResize();
}

}  // namespace zk::ui
