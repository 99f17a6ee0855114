#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/services.h"

namespace zk::ui {

// Colours are 0x00BBGGRR, as the window system stores them.
using Colour = std::uint32_t;

class Form;

// What changed on a control, so that a backend mirrors only that.
enum class Prop : std::uint8_t {
  Geometry,
  Visible,
  Enabled,
  Caption,
  ToolTip,
  Colours,
  Value,
  Text,
  List,
  LineEnds,
  LineStyle,
  Timer,
  Font,
  Style,  // a creation style: border, multi-line, scroll bars
};

enum class ControlKind : std::uint8_t {
  Line,
  Label,
  Shape,
  Frame,
  OptionButton,
  CheckBox,
  TextBox,
  ListBox,
  ComboBox,
  Slider,
  Button,
  Timer,
  PictureBox,
  ListView,
  HotKeyBox,
  UpDown,
  TextShape,
  Sketch,
};

// A backend's native counterpart of a form or control. The model owns it
// only so that it dies with the form's native window.
struct Peer {
  virtual ~Peer() = default;
};

// Mouse buttons as the event handlers receive them.
enum MouseButton : int { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };
// The shift state of a mouse or key event: the keys held, a bit each.
enum ShiftKey : int { kShiftKey = 1, kCtrlKey = 2, kAltKey = 4 };

// A mouse event as the handlers receive it.
struct MouseEvent {
  // MouseDown: the button that went down; MouseMove: the buttons held.
  int button = 0;
  int shift = 0;  // 1 Shift, 2 Ctrl, 4 Alt
  // Twips from the top-left corner of the form or control.
  float x = 0;
  float y = 0;
  // Where the pointer was when the event happened, in screen pixels. A busy
  // program handles the event late; the pointer may have moved on by then.
  PixelPoint screen;
};

using MouseHandler = std::function<void(const MouseEvent&)>;

// Base of every control. Properties are written through setters that do
// nothing when the value is unchanged; a real change is mirrored by the
// backend while the form is loaded. Each control remembers its design-time
// state, which every load of its form restores.
class Control {
 public:
  Control(Form& form, ControlKind kind, std::string name, int index = -1, Control* container = nullptr);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  ControlKind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  int index() const { return index_; }
  Form& form() const { return form_; }
  Control* container() const { return container_; }

  // Twips, relative to the container (or the form's client area).
  int left() const { return common_.left; }
  int top() const { return common_.top; }
  int width() const { return common_.width; }
  int height() const { return common_.height; }
  void move(int left, int top, int width, int height);

  bool visible() const { return common_.visible; }
  void setVisible(bool v);
  bool enabled() const { return common_.enabled; }
  void setEnabled(bool v);
  const std::string& toolTip() const { return common_.toolTip; }
  void setToolTip(std::string text);

  // Backend storage; reset when the form's native window goes away.
  std::unique_ptr<Peer> peer;

  // Called by Form on load (restore) and after the form's constructor
  // has set up every control (save).
  virtual void saveDesign() { commonDesign_ = common_; }
  virtual void restoreDesign() { common_ = commonDesign_; }

 protected:
  void changed(Prop prop);

 private:
  struct Common {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool visible = true;
    bool enabled = true;
    std::string toolTip;
  };

  Form& form_;
  ControlKind kind_;
  std::string name_;
  int index_;
  Control* container_;
  Common common_;
  Common commonDesign_;
};

// Adds a kind-specific state record with design-time save and restore and
// a change-checking setter.
template <class State>
class ControlWith : public Control {
 public:
  using Control::Control;
  void saveDesign() override {
    Control::saveDesign();
    design_ = s_;
  }
  void restoreDesign() override {
    Control::restoreDesign();
    s_ = design_;
  }

 protected:
  template <class T, class V>
  bool set(T State::*field, V&& value, Prop prop) {
    if (s_.*field == value) return false;
    s_.*field = std::forward<V>(value);
    changed(prop);
    return true;
  }

  State s_{};

 private:
  State design_{};
};

}  // namespace zk::ui
