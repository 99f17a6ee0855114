#include "program/frm_loupe.h"

namespace zk {

FrmLoupe::FrmLoupe(ui::Desktop& desktop)
    : ui::Form(desktop, "frmLoupe"),
      picView(*this, "picView"),
      lblPlace(*this, "lblPlace"),
      lblColour(*this, "lblColour"),
      txtLive(*this, "txtLive"),
      tmrFollow(*this, "tmrFollow", 10) {
  setCaption("Zelkora ルーペ");
  borderStyle = ui::BorderStyle::None;
  showInTaskbar = false;
  noActivate = true;
  clickThrough = true;
  setBackColor(kStripColour);
  move(0, 0, kViewTwips, kViewTwips + kStripTwips);
  picView.move(0, 0, kViewTwips, kViewTwips);
  constexpr int kHalf = kViewTwips / 2;
  for (ui::Label* label : {&lblPlace, &lblColour}) {
    label->setBackColor(kStripColour);
    label->setForeColor(0xFFFFFF);
  }
  lblPlace.move(60, kViewTwips + 30, kHalf - 60, kStripTwips - 30);
  lblColour.move(kHalf, kViewTwips + 30, kHalf - 60, kStripTwips - 30);
  lblColour.setAlignment(ui::Alignment::Right);
  txtLive.move(60, kViewTwips + kStripTwips, kViewTwips - 120, kLiveStripTwips - 30);
  txtLive.setPlateColor(kStripColour);
  txtLive.setForeColor(0xFFFFFF);
  txtLive.setVisible(false);
  finishDesign();
}

}  // namespace zk
