#include "program/frm_info.h"

namespace zk {

FrmInfo::FrmInfo(ui::Desktop& desktop)
    : ui::Form(desktop, "frmInfo"),
      Text1(*this, "Text1"),
      Check1(*this, "Check1"),
      Command1(*this, "Command1"),
      Line1(*this, "Line1"),
      Line2(*this, "Line2") {
  borderStyle = ui::BorderStyle::FixedSingle;
  minButton = false;
  maxButton = false;
  setCaption("Zelkora  お知らせ");
  setBackColor(kBackground);
  move(0, 0, 10590, 6015);

  Text1.move(120, 120, 10335, 5175);
  Text1.setMultiLine(true);
  Text1.setScrollBars(ui::ScrollBars::Both);
  Text1.setBackColor(kTextBackground);

  // Wider than designed: the caption did not fit.
  Check1.move(240, 5520, 2550, 255);
  Check1.setCaption("お知らせを確認しました(&A)");
  Check1.setBackColor(kBackground);
  Check1.setForeColor(kCheckText);
  Check1.setToolTip(
      "こちらにチェックを入れるとお知らせ事項がない場合は次回は起動しません"
      "過去のお知らせは「InfoLog.txt」をご覧下さい");

  Command1.move(8400, 5400, 2055, 495);
  Command1.setCaption("閉じる(&B)");
  Command1.setBackColor(kWhite);
  Command1.setToolTip("「お知らせ」フォームを閉じます");

  for (ui::Line* line : {&Line1, &Line2}) line->setBorderColor(kWhite);
  Line1.setX1(8400);
  Line1.setY1(5355);
  Line1.setX2(10440);
  Line1.setY2(5355);
  Line2.setX1(8400);
  Line2.setY1(5910);
  Line2.setX2(10440);
  Line2.setY2(5910);
  finishDesign();
}

}  // namespace zk
