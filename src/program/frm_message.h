#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace zk {

// The floating result window: the result list and a close mark in a red frame.
class FrmMessage : public ui::Form {
 public:
  explicit FrmMessage(ui::Desktop& desktop);

  static constexpr ui::Colour kBackground = 0xC0FFFF;  // light yellow
  static constexpr ui::Colour kCloseHover = 0xFF80FF;

  ui::ComboBox Combo1;  // the result list
  ui::Label lblClose;
  ui::Shape Shape1;  // the red frame
};

}  // namespace zk
