#include "program/frm_scale.h"

#include <string>

#include "program/palette.h"

namespace zk {

FrmScale::FrmScale(ui::Desktop& desktop)
    : ui::Form(desktop, "frmScale"),
      LineX(*this, "LineX"),
      LineY(*this, "LineY"),
      Timer1(*this, "Timer1", 10),
      lnGapRow(*this, "lnGapRow"),
      lnGapColumn(*this, "lnGapColumn"),
      txtGapRow(*this, "txtGapRow"),
      txtGapColumn(*this, "txtGapColumn"),
      txtLive(*this, "txtLive"),
      lnDrag(*this, "lnDrag"),
      tmrLive(*this, "tmrLive", 10),
      skKept(*this, "skKept") {
  setCaption("Zelkora");
  borderStyle = ui::BorderStyle::None;
  showInTaskbar = false;
  for (int i = 0; i < kMarkers; ++i) lx.emplace(*this, "lx", i).setVisible(false);
  for (int i = 0; i < kMarkers; ++i) ly.emplace(*this, "ly", i).setVisible(false);
  for (int k = 0; k < kGuideLines; ++k) {
    ui::Line& line = ln.emplace(*this, "ln", k);
    line.setVisible(false);
    line.setBorderColor(kPalette[1]);
    line.setBorderWidth(1);
  }
  LineX.setVisible(false);
  LineY.setVisible(false);
  for (int i = 0; i < kGapEnds; ++i) lnGapEnd.emplace(*this, "lnGapEnd", i).setVisible(false);
  for (ui::Line* line : {&lnGapRow, &lnGapColumn, &lnDrag}) line->setVisible(false);
  for (ui::TextShape* text : {&txtGapRow, &txtGapColumn, &txtLive}) {
    text->setVisible(false);
    text->setInsetTwips(kPlateInsetTwips);
  }
  finishDesign();
}

}  // namespace zk
