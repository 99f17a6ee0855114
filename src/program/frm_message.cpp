#include "program/frm_message.h"

namespace zk {

FrmMessage::FrmMessage(ui::Desktop& desktop)
    : ui::Form(desktop, "frmMessage"),
      Combo1(*this, "Combo1"),
      lblClose(*this, "lblClose"),
      Shape1(*this, "Shape1") {
  borderStyle = ui::BorderStyle::None;
  showInTaskbar = false;
  setCaption("Zelkora");
  move(0, 0, 3060, 330);
  setBackColor(kBackground);
  Combo1.move(15, 15, 2640, 300);
  Combo1.setText("Combo1");
  lblClose.move(2850, 45, 165, 165);
  lblClose.setCaption("×");
  lblClose.setBackColor(kBackground);
  lblClose.setAlignment(ui::Alignment::Center);
  Shape1.move(0, 0, 3060, 325);
  Shape1.setBorderColor(0x0000FF);
  finishDesign();
}

}  // namespace zk
