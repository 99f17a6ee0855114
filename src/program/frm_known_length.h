#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace zk {

// "実寸から補正値を求める": the uncorrected distance between markers 0 and 1,
// the known length typed beside it, OK and キャンセル. Controls and layout
// only; the tab order is the order of the members.
class FrmKnownLength : public ui::Form {
 public:
  explicit FrmKnownLength(ui::Desktop& desktop);

  ui::Label lblDistance;  // the distance without correction, in mm
  ui::Label lblLength;    // "実寸 (mm):"
  ui::TextBox txtLength;
  ui::Button cmdOK;
  ui::Button cmdCancel;
};

}  // namespace zk
