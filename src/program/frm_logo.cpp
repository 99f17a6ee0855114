#include "program/frm_logo.h"

namespace zk {

namespace {

void DesignBar(ui::Shape& bar, int top, int width, ui::Colour colour) {
  bar.move(0, top, width, 135);
  bar.setBorderWidth(0);
  bar.setFilled(true);
  bar.setFillColor(colour);
}

}  // namespace

FrmLogo::FrmLogo(ui::Desktop& desktop)
    : ui::Form(desktop, "frmLogo"),
      Label1(*this, "Label1"),
      lblMsg(*this, "lblMsg"),
      Frame1(*this, "Frame1"),
      Timer1(*this, "Timer1", 30) {
  borderStyle = ui::BorderStyle::None;
  showInTaskbar = false;
  move(0, 0, 6285, 1800);
  setBackColor(kBackground);

  // Emplaced so that each bar overlapping another is drawn over it.
  DesignBar(Shape1.emplace(*this, "Shape1", 0), 0, 6255, kDarkGreen);
  DesignBar(Shape2.emplace(*this, "Shape2", 0), 1560, 6255, kLightGreen);
  DesignBar(Shape2.emplace(*this, "Shape2", 1), 120, 6255, kLightGreen);
  DesignBar(Shape1.emplace(*this, "Shape1", 1), 1680, 6375, kDarkGreen);

  Label1.move(0, 480, 6255, 855);
  Label1.setCaption("Zelkora");
  Label1.setOpaque(false);
  Label1.setAlignment(ui::Alignment::Center);
  Label1.setForeColor(kTitle);
  Label1.setFont({"TT-ｺﾐｸｽ-M5-S4N_P", 36, true, true, true});

  lblMsg.move(0, 1320, 6255, 255);
  lblMsg.setOpaque(false);
  lblMsg.setAlignment(ui::Alignment::Center);
  lblMsg.setForeColor(0x000000);
  lblMsg.setFont({"ＭＳ Ｐゴシック", 11.25, true, false, true});

  Frame1.move(0, 0, 135, 1815);
  Frame1.setBordered(false);
  Frame1.setBackColor(kLightGreen);

  Timer1.setRunning(true);
  finishDesign();
}

}  // namespace zk
