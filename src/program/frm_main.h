#pragma once

#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace zk {

// Command2's tip; the overlay's hot key, when one is held, follows it.
inline constexpr const char* kStartOverlayToolTip =
    "メインフォームをタスクトレイに常駐して半透明のスケールを起動します";

// The main settings window. The program lives exactly as long as it does.
class FrmMain : public ui::Form {
 public:
  explicit FrmMain(ui::Desktop& desktop);

  ui::Frame Frame1;                            // unit
  ui::ControlArray<ui::OptionButton> Option1;  // the unit, by Settings.unitIndex
  // Under the units, shown while logical pixels are preselected in their place.
  ui::Label lblLogicalPixels;
  ui::Frame Frame2;                            // point colour
  ui::ControlArray<ui::OptionButton> Option2;  // the markers' colour, by palette index
  ui::Frame Frame4;                            // ruler colour
  ui::ControlArray<ui::OptionButton> Option3;  // the ruler's colour
  ui::Frame Frame5;                            // overlay colour
  ui::ControlArray<ui::OptionButton> Option4;  // the overlay's colour
  ui::Frame Frame6;                            // point width
  ui::ControlArray<ui::OptionButton> Option5;  // the markers' width, 1..6
  ui::Frame Frame3;                            // opacity
  ui::Slider Slider1;                          // the overlay's opacity, 65..250
  ui::Button cmdOptions;                       // "オプション(&O)...": the options window
  ui::CheckBox Check1;                         // no copy to the clipboard
  ui::TextBox txtHosei;
  ui::Button cmdHosei;
  ui::Button cmdReset;
  ui::Button Command2;  // "スケールを起動": opens the overlay
  ui::Button Command1;  // "終了": quits
  // Kept: hidden, it holds the fields of AppData.dat while they are read.
  ui::ListBox List1;
  ui::Timer Timer1;  // counts seconds while the tray icon is retried
};

}  // namespace zk
