#include "program/frm_loupe.h"

#include <cmath>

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
  for (ui::Label* label : {&lblPlace, &lblColour}) {
    label->setBackColor(kStripColour);
    label->setForeColor(0xFFFFFF);
  }
  lblColour.setAlignment(ui::Alignment::Right);
  txtLive.setPlateColor(kStripColour);
  txtLive.setForeColor(0xFFFFFF);
  txtLive.setVisible(false);
  placeControls(1);
  finishDesign();
}

void FrmLoupe::layOut(double scale) {
  if (scale == textScale()) return;
  setTextScale(scale);
  placeControls(scale);
}

void FrmLoupe::placeControls(double scale) {
  const auto at = [scale](int twips) { return static_cast<int>(std::lround(twips * scale)); };
  constexpr int kHalf = kViewTwips / 2;
  picView.move(0, 0, at(kViewTwips), at(kViewTwips));
  lblPlace.move(at(60), at(kViewTwips + 30), at(kHalf - 60), at(kStripTwips - 30));
  lblColour.move(at(kHalf), at(kViewTwips + 30), at(kHalf - 60), at(kStripTwips - 30));
  txtLive.move(at(60), at(kViewTwips + kStripTwips), at(kViewTwips - 120), at(kLiveStripTwips - 30));
}

}  // namespace zk
