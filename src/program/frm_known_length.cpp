#include "program/frm_known_length.h"

namespace zk {

FrmKnownLength::FrmKnownLength(ui::Desktop& desktop)
    : ui::Form(desktop, "frmKnownLength"),
      lblDistance(*this, "lblDistance"),
      lblLength(*this, "lblLength"),
      txtLength(*this, "txtLength"),
      cmdOK(*this, "cmdOK"),
      cmdCancel(*this, "cmdCancel") {
  borderStyle = ui::BorderStyle::FixedSingle;
  showInTaskbar = false;
  setCaption("実寸から補正値を求める");
  move(0, 0, 4560, 1800);
  lblDistance.move(180, 180, 4200, 255);
  lblLength.move(180, 600, 1200, 255);
  txtLength.move(1440, 570, 1680, 300);
  txtLength.setMaxLength(20);
  cmdOK.move(1860, 1080, 1200, 360);
  cmdOK.setCaption("OK");
  cmdOK.setDefault(true);
  cmdCancel.move(3180, 1080, 1200, 360);
  cmdCancel.setCaption("キャンセル");
  cmdCancel.setCancel(true);
  lblLength.setCaption("実寸 (mm):");
  finishDesign();
}

}  // namespace zk
