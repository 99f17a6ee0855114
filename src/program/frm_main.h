#pragma once

#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace zk {

// The main settings window. The program lives exactly as long as it does.
class FrmMain : public ui::Form {
 public:
  explicit FrmMain(ui::Desktop& desktop);

  ui::Frame Frame1;  // unit
  ui::ControlArray<ui::OptionButton> Option1;
  ui::Frame Frame2;  // point colour
  ui::ControlArray<ui::OptionButton> Option2;
  ui::Frame Frame4;  // ruler colour
  ui::ControlArray<ui::OptionButton> Option3;
  ui::Frame Frame5;  // overlay colour
  ui::ControlArray<ui::OptionButton> Option4;
  ui::Frame Frame6;  // point width
  ui::ControlArray<ui::OptionButton> Option5;
  ui::Frame Frame3;  // opacity
  ui::Slider Slider1;
  ui::CheckBox Check1;
  ui::TextBox txtHosei;
  ui::Button cmdHosei;
  ui::Button cmdReset;
  ui::Button Command2;
  ui::Button Command1;
  ui::ListBox List1;
  ui::Timer Timer1;
};

}  // namespace zk
