#pragma once

#include <cstdint>

#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace zk {

// The splash: the product's name and a status line between green bars. It
// closes itself with one of six effects, cutting the panel Frame1 out of
// its region as the panel grows.
class FrmLogo : public ui::Form {
 public:
  explicit FrmLogo(ui::Desktop& desktop);

  static constexpr ui::Colour kBackground = 0xC0FFC0;
  static constexpr ui::Colour kDarkGreen = 0x00C000;
  static constexpr ui::Colour kLightGreen = 0x80FF80;
  static constexpr ui::Colour kTitle = 0x0080FF;

  ui::Label Label1;  // the product's name
  ui::Label lblMsg;
  ui::ControlArray<ui::Shape> Shape1;  // the dark green bars
  ui::ControlArray<ui::Shape> Shape2;  // the light green bars
  ui::Frame Frame1;                    // the mask of the closing effects
  ui::Timer Timer1;                    // runs the closing effect

  std::int32_t tickCounter = 0;
  std::uint8_t effect = 1;  // 1..6
  std::int16_t startDelay = 20;
  // Once closed, the splash stays closed for the rest of the run.
  bool closedOnce = false;
};

}  // namespace zk
