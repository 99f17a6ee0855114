#include "program/frm_history.h"

namespace zk {

FrmHistory::FrmHistory(ui::Desktop& desktop)
    : ui::Form(desktop, "frmHistory"),
      lvwHistory(*this, "lvwHistory"),
      cmdCopy(*this, "cmdCopy"),
      cmdSave(*this, "cmdSave"),
      cmdClear(*this, "cmdClear"),
      cmdShow(*this, "cmdShow"),
      cmdClose(*this, "cmdClose") {
  borderStyle = ui::BorderStyle::FixedSingle;
  minButton = true;
  showInTaskbar = false;
  setCaption("計測履歴");
  move(0, 0, 8400, 5400);
  lvwHistory.move(120, 120, 8040, 4080);
  lvwHistory.setColumns({{"時刻", 2100}, {"種類", 900}, {"値", 1800}, {"点", 2880}});
  lvwHistory.setShowsNewest(true);
  cmdCopy.move(120, 4380, 1200, 360);
  cmdCopy.setCaption("コピー");
  cmdSave.move(1440, 4380, 1560, 360);
  cmdSave.setCaption("CSVで保存...");
  cmdClear.move(3120, 4380, 1200, 360);
  cmdClear.setCaption("消去");
  cmdShow.move(4440, 4380, 1560, 360);
  cmdShow.setCaption("画面に表示(&V)");
  cmdClose.move(6960, 4380, 1200, 360);
  cmdClose.setCaption("閉じる");
  cmdClose.setCancel(true);
  finishDesign();
}

}  // namespace zk
