#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace zk {

// The notice window: the announcement, its confirmation box and a close button.
class FrmInfo : public ui::Form {
 public:
  explicit FrmInfo(ui::Desktop& desktop);

  static constexpr ui::Colour kBackground = 0x808080;
  static constexpr ui::Colour kTextBackground = 0xC0FFC0;
  static constexpr ui::Colour kCheckText = 0x80FFFF;
  static constexpr ui::Colour kWhite = 0xFFFFFF;

  ui::TextBox Text1;
  ui::CheckBox Check1;
  ui::Button Command1;
  ui::Line Line1;
  ui::Line Line2;

  // 1 once the window has begun to close; Text1 then takes any text.
  std::uint8_t noticeUnloading = 0;
};

}  // namespace zk
