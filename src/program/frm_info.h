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

  ui::TextBox Text1;    // the announcement, then the whole log as it closes
  ui::CheckBox Check1;  // "お知らせを確認しました": the log keeps the announcement
  ui::Button Command1;  // "閉じる"
  ui::Line Line1;       // the white rules above and below Command1
  ui::Line Line2;

  // 1 once the window has begun to close; Text1 then takes any text.
  std::uint8_t noticeUnloading = 0;
};

}  // namespace zk
