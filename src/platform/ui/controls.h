#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/hot_key.h"
#include "platform/ui/control.h"

namespace zk::ui {

struct LineState {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Colour borderColor = 0;
  int borderWidth = 1;
};

// A straight line segment with end points in twips (single precision, as
// the overlay's geometry is defined), drawn by its form.
class Line : public ControlWith<LineState> {
 public:
  Line(Form& form, std::string name, int index = -1);
  ~Line() override;

  float x1() const { return s_.x1; }
  float y1() const { return s_.y1; }
  float x2() const { return s_.x2; }
  float y2() const { return s_.y2; }
  void setX1(float v) { set(&LineState::x1, v, Prop::LineEnds); }
  void setY1(float v) { set(&LineState::y1, v, Prop::LineEnds); }
  void setX2(float v) { set(&LineState::x2, v, Prop::LineEnds); }
  void setY2(float v) { set(&LineState::y2, v, Prop::LineEnds); }
  Colour borderColor() const { return s_.borderColor; }
  void setBorderColor(Colour c) { set(&LineState::borderColor, c, Prop::LineStyle); }
  int borderWidth() const { return s_.borderWidth; }  // pixels
  void setBorderWidth(int pixels) { set(&LineState::borderWidth, pixels, Prop::LineStyle); }
};

enum class Alignment : std::uint8_t { Left, Right, Center };

// A font as the program names it. An empty name is the backend's own user
// interface font; a face that is missing gives way to one with Japanese.
struct Font {
  std::string name;
  double sizePoints = 9;
  bool bold = false;
  bool italic = false;
  bool japaneseCharset = true;
  friend bool operator==(const Font&, const Font&) = default;
};

struct LabelState {
  std::string caption;
  Font font;
  Colour backColor = 0x8000000F;  // system button face unless set
  Colour foreColor = 0x000000;
  bool opaque = true;
  Alignment alignment = Alignment::Left;
};

// Drawn by its form (no native window); takes mouse input by hit test.
class Label : public ControlWith<LabelState> {
 public:
  Label(Form& form, std::string name, int index = -1, Control* container = nullptr);
  ~Label() override;
  const std::string& caption() const { return s_.caption; }
  void setCaption(std::string text) { set(&LabelState::caption, std::move(text), Prop::Caption); }
  Colour backColor() const { return s_.backColor; }
  void setBackColor(Colour c) { set(&LabelState::backColor, c, Prop::Colours); }
  Colour foreColor() const { return s_.foreColor; }
  void setForeColor(Colour c) { set(&LabelState::foreColor, c, Prop::Colours); }
  bool opaque() const { return s_.opaque; }
  void setOpaque(bool v) { set(&LabelState::opaque, v, Prop::Colours); }
  Alignment alignment() const { return s_.alignment; }
  void setAlignment(Alignment a) { set(&LabelState::alignment, a, Prop::Caption); }
  const Font& font() const { return s_.font; }
  void setFont(Font f) { set(&LabelState::font, std::move(f), Prop::Font); }

  std::function<void()> onClick;
  MouseHandler onMouseDown;
  MouseHandler onMouseMove;
};

struct ShapeState {
  Colour borderColor = 0x000000;
  int borderWidth = 1;
  bool filled = false;
  Colour fillColor = 0x000000;
};

// A rectangle, outlined and optionally filled, drawn by its form.
class Shape : public ControlWith<ShapeState> {
 public:
  Shape(Form& form, std::string name, int index = -1, Control* container = nullptr);
  Colour borderColor() const { return s_.borderColor; }
  void setBorderColor(Colour c) { set(&ShapeState::borderColor, c, Prop::Colours); }
  int borderWidth() const { return s_.borderWidth; }
  void setBorderWidth(int w) { set(&ShapeState::borderWidth, w, Prop::Colours); }
  bool filled() const { return s_.filled; }
  void setFilled(bool v) { set(&ShapeState::filled, v, Prop::Colours); }
  Colour fillColor() const { return s_.fillColor; }
  void setFillColor(Colour c) { set(&ShapeState::fillColor, c, Prop::Colours); }
};

struct FrameState {
  std::string caption;
  bool bordered = true;  // a group box; without a border a plain panel
  Colour backColor = 0x8000000F;
};

// A group box that contains other controls (their geometry is relative to it).
class Frame : public ControlWith<FrameState> {
 public:
  Frame(Form& form, std::string name, int index = -1, Control* container = nullptr);
  ~Frame() override;
  const std::string& caption() const { return s_.caption; }
  void setCaption(std::string text) { set(&FrameState::caption, std::move(text), Prop::Caption); }
  bool bordered() const { return s_.bordered; }
  void setBordered(bool v) { set(&FrameState::bordered, v, Prop::Style); }
  Colour backColor() const { return s_.backColor; }
  void setBackColor(Colour c) { set(&FrameState::backColor, c, Prop::Colours); }
};

struct ButtonState {
  std::string caption;
  Colour backColor = 0x8000000F;  // the system's button face unless set
  bool isDefault = false;
  bool isCancel = false;
};

class Button : public ControlWith<ButtonState> {
 public:
  Button(Form& form, std::string name, int index = -1, Control* container = nullptr);
  const std::string& caption() const { return s_.caption; }
  void setCaption(std::string text) { set(&ButtonState::caption, std::move(text), Prop::Caption); }
  Colour backColor() const { return s_.backColor; }
  void setBackColor(Colour c) { set(&ButtonState::backColor, c, Prop::Colours); }
  // The button Enter presses, and the one Esc presses, wherever the focus
  // is in the form (PressDialogKey).
  bool isDefault() const { return s_.isDefault; }
  void setDefault(bool v) { set(&ButtonState::isDefault, v, Prop::Style); }
  bool isCancel() const { return s_.isCancel; }
  void setCancel(bool v) { set(&ButtonState::isCancel, v, Prop::Style); }
  // Runs the Click handler, as a press by the user does.
  void click();
  std::function<void()> onClick;
};

struct OptionState {
  std::string caption;
  bool value = false;
  bool graphical = false;  // push-button style with a coloured face
  Colour backColor = 0x8000000F;
  Colour foreColor = 0x000000;
};

// Option buttons are exclusive among the option buttons of one container.
class OptionButton : public ControlWith<OptionState> {
 public:
  OptionButton(Form& form, std::string name, int index = -1, Control* container = nullptr);
  const std::string& caption() const { return s_.caption; }
  void setCaption(std::string text) { set(&OptionState::caption, std::move(text), Prop::Caption); }
  bool value() const { return s_.value; }
  // Selecting deselects the group's others and runs Click; deselecting or
  // re-selecting raises nothing.
  void setValue(bool selected);
  bool graphical() const { return s_.graphical; }
  void setGraphical(bool v) { set(&OptionState::graphical, v, Prop::Colours); }
  Colour backColor() const { return s_.backColor; }
  void setBackColor(Colour c) { set(&OptionState::backColor, c, Prop::Colours); }
  Colour foreColor() const { return s_.foreColor; }
  void setForeColor(Colour c) { set(&OptionState::foreColor, c, Prop::Colours); }
  std::function<void()> onClick;
};

struct CheckState {
  std::string caption;
  int value = 0;  // 0 unchecked, 1 checked
  Colour backColor = 0x8000000F;
  Colour foreColor = 0x000000;
};

class CheckBox : public ControlWith<CheckState> {
 public:
  CheckBox(Form& form, std::string name, int index = -1, Control* container = nullptr);
  ~CheckBox() override;
  const std::string& caption() const { return s_.caption; }
  void setCaption(std::string text) { set(&CheckState::caption, std::move(text), Prop::Caption); }
  int value() const { return s_.value; }
  // A change of value runs Click, as the user's toggle does.
  void setValue(int value);
  Colour backColor() const { return s_.backColor; }
  void setBackColor(Colour c) { set(&CheckState::backColor, c, Prop::Colours); }
  Colour foreColor() const { return s_.foreColor; }
  void setForeColor(Colour c) { set(&CheckState::foreColor, c, Prop::Colours); }
  std::function<void()> onClick;
};

enum class ScrollBars : std::uint8_t { None, Horizontal, Vertical, Both };

struct TextState {
  std::string text;
  int maxLength = 0;  // characters; 0 = unlimited
  bool multiLine = false;
  bool digitsOnly = false;
  ScrollBars scrollBars = ScrollBars::None;
  Colour backColor = 0x80000005;  // the system's window colour unless set
};

class TextBox : public ControlWith<TextState> {
 public:
  TextBox(Form& form, std::string name, int index = -1, Control* container = nullptr);
  const std::string& text() const { return s_.text; }
  // A change of text runs Change (also when the handler itself changes it).
  void setText(std::string text);
  int maxLength() const { return s_.maxLength; }
  void setMaxLength(int n) { set(&TextState::maxLength, n, Prop::Text); }
  // Multi-line boxes break lines at CR LF and take Enter as a line break.
  bool multiLine() const { return s_.multiLine; }
  void setMultiLine(bool v) { set(&TextState::multiLine, v, Prop::Style); }
  ScrollBars scrollBars() const { return s_.scrollBars; }
  void setScrollBars(ScrollBars v) { set(&TextState::scrollBars, v, Prop::Style); }
  // The keyboard types digits only; a pasted text is the window system's
  // to refuse, so whoever reads the text still checks it.
  bool digitsOnly() const { return s_.digitsOnly; }
  void setDigitsOnly(bool v) { set(&TextState::digitsOnly, v, Prop::Style); }
  Colour backColor() const { return s_.backColor; }
  void setBackColor(Colour c) { set(&TextState::backColor, c, Prop::Colours); }
  std::function<void()> onChange;
};

struct UpDownState {
  int min = 0;
  int max = 10;
};

// The pair of arrows beside a text box (its buddy) that step the whole
// number the box holds. The number lives in the box's text alone, as the
// user sees it; the arrows only change that text, which runs its Change.
class UpDown : public ControlWith<UpDownState> {
 public:
  UpDown(Form& form, std::string name, TextBox& buddy, int index = -1, Control* container = nullptr);
  TextBox& buddy() const { return buddy_; }
  int min() const { return s_.min; }
  int max() const { return s_.max; }
  void setRange(int min, int max);
  // The buddy's text as a whole number (blanks around it allowed);
  // nullopt when it is none, however far out of range it is otherwise.
  std::optional<int> value() const;
  // The number, held in range, as the buddy's text.
  void setValue(int value);
  // An arrow pressed `delta` steps up (negative: down), as the user's press
  // does: from the buddy's number held in range (from the low end when the
  // text is no number), and held in range again.
  void step(int delta);

 private:
  TextBox& buddy_;
};

struct HotKeyBoxState {
  std::optional<HotKey> hotKey;  // nullopt: the box is empty
};

// The system's field that takes a key combination as the user presses it.
class HotKeyBox : public ControlWith<HotKeyBoxState> {
 public:
  HotKeyBox(Form& form, std::string name, int index = -1, Control* container = nullptr);
  const std::optional<HotKey>& hotKey() const { return s_.hotKey; }
  // A change runs Change, as a combination the user presses does.
  void setHotKey(std::optional<HotKey> hotKey);
  std::function<void()> onChange;
};

struct ListState {
  std::vector<std::string> items;
  int listIndex = -1;
  std::string text;       // combo box: the edit field
  bool listOnly = false;  // combo box: no field to type in, only the list
};

// The entries shared by list and combo boxes.
class ItemList : public ControlWith<ListState> {
 public:
  using ControlWith::ControlWith;
  int listCount() const { return static_cast<int>(s_.items.size()); }
  const std::string& list(int i) const { return s_.items.at(static_cast<size_t>(i)); }
  const std::vector<std::string>& items() const { return s_.items; }
  void addItem(std::string text);
  void clear();
};

class ListBox : public ItemList {
 public:
  ListBox(Form& form, std::string name, int index = -1, Control* container = nullptr);
};

// An editable drop-down list: a text field with a list that drops down.
class ComboBox : public ItemList {
 public:
  ComboBox(Form& form, std::string name, int index = -1, Control* container = nullptr);

  const std::string& text() const { return s_.text; }
  // Editing the field runs Change; it selects no entry.
  void setText(std::string text);
  int listIndex() const { return s_.listIndex; }
  // Making an entry current puts its text in the field and runs Click,
  // exactly as the user's choice from the list does.
  void setListIndex(int index);
  // A drop-down list: the user can only choose one of the entries.
  bool listOnly() const { return s_.listOnly; }
  void setListOnly(bool v) { set(&ListState::listOnly, v, Prop::Style); }

  // A key went down in the field or the list (shift: 1 Shift, 2 Ctrl, 4
  // Alt): KeyDown runs. True when it took the key, which then types nothing.
  bool keyDown(int keyCode, int shift) { return onKeyDown && onKeyDown(keyCode, shift); }

  std::function<void()> onChange;
  std::function<void()> onClick;
  std::function<bool(int keyCode, int shift)> onKeyDown;
};

struct SliderState {
  int min = 0;
  int max = 10;
  int value = 0;
};

class Slider : public ControlWith<SliderState> {
 public:
  Slider(Form& form, std::string name, int index = -1, Control* container = nullptr);
  int min() const { return s_.min; }
  int max() const { return s_.max; }
  int value() const { return s_.value; }
  void setRange(int min, int max);
  void setValue(int value);
  // The window system raises Click when the mouse is released on the slider.
  std::function<void()> onClick;
};

struct ListColumn {
  std::string caption;
  int width = 1200;  // twips
  friend bool operator==(const ListColumn&, const ListColumn&) = default;
};

using ListRow = std::vector<std::string>;  // a text per column; missing ones show empty

struct ListViewState {
  std::vector<ListColumn> columns;
  std::vector<ListRow> rows;
  std::vector<int> selected;  // row indices, ascending
  bool showsNewest = false;
};

// A list of rows under column headers (a report view): the user resizes the
// columns, moves through the rows with the keyboard and selects any number
// of them.
class ListView : public ControlWith<ListViewState> {
 public:
  ListView(Form& form, std::string name, int index = -1, Control* container = nullptr);

  const std::vector<ListColumn>& columns() const { return s_.columns; }
  void setColumns(std::vector<ListColumn> columns) {
    set(&ListViewState::columns, std::move(columns), Prop::List);
  }
  int rowCount() const { return static_cast<int>(s_.rows.size()); }
  const std::vector<ListRow>& rows() const { return s_.rows; }
  void addRow(ListRow row);
  // All rows at once, as one change; the selection is cleared.
  void setRows(std::vector<ListRow> rows);
  void clear();

  // A list whose newest rows come last and matter most: it opens scrolled to
  // its last row and scrolls to each row added.
  bool showsNewest() const { return s_.showsNewest; }
  void setShowsNewest(bool on) { set(&ListViewState::showsNewest, on, Prop::List); }

  const std::vector<int>& selectedRows() const { return s_.selected; }
  // Sorted, each row once, those out of range left out. A change runs
  // SelectionChange, as the user's selection does.
  void setSelectedRows(std::vector<int> rows);

  // A key went down in the list: Ctrl+A selects every row, then KeyDown
  // runs (shift: 1 Shift, 2 Ctrl, 4 Alt).
  void keyDown(int keyCode, int shift);

  // --- backend entry point: the user changed the selection ---
  void nativeSelectionChanged(std::vector<int> rows);

  std::function<void()> onSelectionChange;
  std::function<void(int keyCode, int shift)> onKeyDown;

 private:
  // False when the rows were already selected.
  bool takeSelection(std::vector<int> rows);
};

struct TimerState {
  int interval = 0;  // milliseconds
  bool enabled = false;
};

// Ticks only between other events, and only while its form is loaded.
class Timer : public ControlWith<TimerState> {
 public:
  Timer(Form& form, std::string name, int intervalMs);
  ~Timer() override;
  int interval() const { return s_.interval; }
  void setInterval(int ms) { set(&TimerState::interval, ms, Prop::Timer); }
  bool running() const { return s_.enabled; }
  void setRunning(bool on) { set(&TimerState::enabled, on, Prop::Timer); }
  void tick();
  std::function<void()> onTimer;
};

}  // namespace zk::ui
