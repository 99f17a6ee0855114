#include "platform/ui/controls.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "platform/ui/form.h"

namespace zk::ui {

Line::Line(Form& form, std::string name, int index)
    : ControlWith(form, ControlKind::Line, std::move(name), index) {}

// The destructors of the kinds forms hold many of are out of line: a form's
// destruction calls them instead of inlining every control's texts and
// states, which keeps the exe within its size.
Line::~Line() = default;

Label::Label(Form& form, std::string name, int index, Control* container)
    : ControlWith(form, ControlKind::Label, std::move(name), index, container) {}

Label::~Label() = default;

Shape::Shape(Form& form, std::string name, int index, Control* container)
    : ControlWith(form, ControlKind::Shape, std::move(name), index, container) {}

Frame::Frame(Form& form, std::string name, int index, Control* container)
    : ControlWith(form, ControlKind::Frame, std::move(name), index, container) {}

Frame::~Frame() = default;

Button::Button(Form& form, std::string name, int index, Control* container)
    : ControlWith(form, ControlKind::Button, std::move(name), index, container) {}

void Button::click() {
  if (onClick) onClick();
}

OptionButton::OptionButton(Form& form, std::string name, int index, Control* container)
    : ControlWith(form, ControlKind::OptionButton, std::move(name), index, container) {}

void OptionButton::setValue(bool selected) {
  if (!selected) {
    set(&OptionState::value, false, Prop::Value);
    return;
  }
  if (s_.value) return;
  for (Control* c : form().controls()) {
    if (c == this || c->kind() != ControlKind::OptionButton || c->container() != container()) continue;
    static_cast<OptionButton*>(c)->set(&OptionState::value, false, Prop::Value);
  }
  set(&OptionState::value, true, Prop::Value);
  if (onClick) onClick();
}

CheckBox::CheckBox(Form& form, std::string name, int index, Control* container)
    : ControlWith(form, ControlKind::CheckBox, std::move(name), index, container) {}

CheckBox::~CheckBox() = default;

void CheckBox::setValue(int value) {
  if (set(&CheckState::value, value, Prop::Value) && onClick) onClick();
}

TextBox::TextBox(Form& form, std::string name, int index, Control* container)
    : ControlWith(form, ControlKind::TextBox, std::move(name), index, container) {}

void TextBox::setText(std::string text) {
  if (set(&TextState::text, std::move(text), Prop::Text) && onChange) onChange();
}

UpDown::UpDown(Form& form, std::string name, TextBox& buddy, int index, Control* container)
    : ControlWith(form, ControlKind::UpDown, std::move(name), index, container), buddy_(buddy) {}

void UpDown::setRange(int min, int max) {
  if (s_.min == min && s_.max == max) return;
  s_.min = min;
  s_.max = max;
  changed(Prop::Value);
}

std::optional<int> UpDown::value() const {
  std::string_view text = buddy_.text();
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  int number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return number;
}

void UpDown::setValue(int value) {
  buddy_.setText(std::to_string(std::clamp(value, s_.min, std::max(s_.min, s_.max))));
}

void UpDown::step(int delta) {
  const int high = std::max(s_.min, s_.max);
  const int from = std::clamp(value().value_or(s_.min), s_.min, high);
  // Widened: a held arrow speeds up, and the sum must not wrap.
  setValue(static_cast<int>(std::clamp(static_cast<long long>(from) + delta, static_cast<long long>(s_.min),
                                       static_cast<long long>(high))));
}

HotKeyBox::HotKeyBox(Form& form, std::string name, int index, Control* container)
    : ControlWith(form, ControlKind::HotKeyBox, std::move(name), index, container) {}

void HotKeyBox::setHotKey(std::optional<HotKey> hotKey) {
  if (set(&HotKeyBoxState::hotKey, hotKey, Prop::Value) && onChange) onChange();
}

ListBox::ListBox(Form& form, std::string name, int index, Control* container)
    : ItemList(form, ControlKind::ListBox, std::move(name), index, container) {}

void ItemList::addItem(std::string text) {
  s_.items.push_back(std::move(text));
  changed(Prop::List);
}

void ItemList::clear() {
  if (s_.items.empty() && s_.listIndex == -1) return;
  s_.items.clear();
  s_.listIndex = -1;
  changed(Prop::List);
}

ComboBox::ComboBox(Form& form, std::string name, int index, Control* container)
    : ItemList(form, ControlKind::ComboBox, std::move(name), index, container) {}

void ComboBox::setText(std::string text) {
  if (s_.text == text) return;
  s_.text = std::move(text);
  s_.listIndex = -1;
  changed(Prop::Text);
  if (onChange) onChange();
}

void ComboBox::setListIndex(int index) {
  if (index < -1 || index >= listCount() || index == s_.listIndex) return;
  s_.listIndex = index;
  if (index >= 0) s_.text = s_.items[static_cast<size_t>(index)];
  changed(Prop::Value);
  if (index >= 0 && onClick) onClick();
}

Slider::Slider(Form& form, std::string name, int index, Control* container)
    : ControlWith(form, ControlKind::Slider, std::move(name), index, container) {}

void Slider::setRange(int min, int max) {
  if (s_.min == min && s_.max == max) return;
  s_.min = min;
  s_.max = max;
  s_.value = std::clamp(s_.value, min, std::max(min, max));
  changed(Prop::Value);
}

void Slider::setValue(int value) {
  set(&SliderState::value, std::clamp(value, s_.min, std::max(s_.min, s_.max)), Prop::Value);
}

ListView::ListView(Form& form, std::string name, int index, Control* container)
    : ControlWith(form, ControlKind::ListView, std::move(name), index, container) {}

void ListView::addRow(ListRow row) {
  s_.rows.push_back(std::move(row));
  changed(Prop::List);
}

void ListView::setRows(std::vector<ListRow> rows) {
  const bool hadSelection = !s_.selected.empty();
  s_.rows = std::move(rows);
  s_.selected.clear();
  changed(Prop::List);
  if (hadSelection && onSelectionChange) onSelectionChange();
}

void ListView::clear() {
  if (s_.rows.empty()) return;
  setRows({});
}

bool ListView::takeSelection(std::vector<int> rows) {
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  std::erase_if(rows, [this](int r) { return r < 0 || r >= rowCount(); });
  if (rows == s_.selected) return false;
  s_.selected = std::move(rows);
  return true;
}

void ListView::setSelectedRows(std::vector<int> rows) {
  if (!takeSelection(std::move(rows))) return;
  changed(Prop::Value);
  if (onSelectionChange) onSelectionChange();
}

void ListView::nativeSelectionChanged(std::vector<int> rows) {
  if (takeSelection(std::move(rows)) && onSelectionChange) onSelectionChange();
}

void ListView::keyDown(int keyCode, int shift) {
  constexpr int kCtrl = 2;
  if (keyCode == 'A' && shift == kCtrl) {
    std::vector<int> all(static_cast<size_t>(rowCount()));
    for (int i = 0; i < rowCount(); ++i) all[static_cast<size_t>(i)] = i;
    setSelectedRows(std::move(all));
  }
  if (onKeyDown) onKeyDown(keyCode, shift);
}

Timer::Timer(Form& form, std::string name, int intervalMs)
    : ControlWith(form, ControlKind::Timer, std::move(name)) {
  s_.interval = intervalMs;
}

Timer::~Timer() = default;

void Timer::tick() {
  if (s_.enabled && s_.interval > 0 && form().loaded() && onTimer) onTimer();
}

}  // namespace zk::ui
