#include "program/frm_mnu.h"

#include <string>

namespace zk {

FrmMnu::FrmMnu(ui::Desktop& desktop)
    : ui::Form(desktop, "frmMnu"),
      mnuMenu(addMenu("mnuMenu", "メニュー")),
      mnuMeasurement(mnuMenu.add("mnuMeasurement", "距離を計測")),
      mnuDistance2p(mnuMeasurement.add("mnuDistance2p", "2点間の距離を計測")),
      mnuDistanceX(mnuMeasurement.add("mnuDistanceX", "X座標距離を計測")),
      mnuDistanceY(mnuMeasurement.add("mnuDistanceY", "Y座標距離を計測")),
      mnuAngle(mnuMenu.add("mnuAngle", "2点間の角度を計測")),
      mnuLine(mnuMenu.add("mnuLine", "ラインを入れる")),
      mnuLineKotei(mnuMenu.add("mnuLineKotei", "ライン決定")),
      mnuCircleArc(mnuMenu.add("mnuCircleArc", "円、円弧の中心を求める")),
      mnu3p(mnuCircleArc.add("mnu3p", "3点をクリックする")),
      mnuCircleArcMeasure(mnuCircleArc.add("mnuCircleArcMeasure", "円、円弧の中心と半径を求める")),
      mnuTemp(mnuMenu.add("mnuTemp", "ポイントを記憶する")),
      mnu1Temp(mnuTemp.add("mnu1Temp", "1点目を記憶")),
      mnu2Temp(mnuTemp.add("mnu2Temp", "2点目を記憶")),
      mnuGoto(mnuMenu.add("mnuGoto", "記憶したポイントへ移動")),
      mnuGotoP1(mnuGoto.add("mnuGotoP1", "1点目へ移動")),
      mnuGotoP2(mnuGoto.add("mnuGotoP2", "2点目へ移動")),
      mnuPointOff(mnuMenu.add("mnuPointOff", "ポイント・ラインを消す")),
      mnuReset(mnuMenu.add("mnuReset", "記憶ポイントをリセット")),
      mnuRuler(mnuMenu.add("mnuRuler", "ルーラーを表示")),
      mnuLoupe(mnuMenu.add("mnuLoupe", "ルーペを表示\tZ")),
      mnuSnap(mnuMenu.add("mnuSnap", "エッジに吸着\tS")),
      mnuLiveReadout(mnuMenu.add("mnuLiveReadout", "計測値を表示\tL")),
      mnuDragToMeasure(mnuMenu.add("mnuDragToMeasure", "ドラッグで計測")),
      mnuGapTrace(mnuMenu.add("mnuGapTrace", "間隔を計測\tG")),
      mnuRetake(mnuMenu.add("mnuRetake", "画面を取り込み直す\tF5")),
      mnuScreens(mnuMenu.add("mnuScreens", "表示する画面")),
      mnuScreensPrimary(mnuScreens.add("mnuScreensPrimary", "メイン画面のみ")),
      mnuScreensPointer(mnuScreens.add("mnuScreensPointer", "ポインターのある画面")),
      mnuScreensAll(mnuScreens.add("mnuScreensAll", "すべての画面")),
      mnuKeep(mnuMenu.add("mnuKeep", "計測を残す\tP")),
      mnuClearKept(mnuMenu.add("mnuClearKept", "残した計測を消す")),
      mnuSavePicture(mnuMenu.add("mnuSavePicture", "画像で保存...\tCtrl+S")),
      mnuCopyPicture(mnuMenu.add("mnuCopyPicture", "画像をコピー\tCtrl+C")),
      Sep1(mnuMenu.addSeparator("Sep1")),
      mnuPopupClose(mnuMenu.add("mnuPopupClose", "ポップアップを閉じる")),
      mnuClose(mnuMenu.add("mnuClose", "スケールを閉じる")),
      mnuMenu2(addMenu("mnuMenu2", "メニュー2")),
      mnuScaleStartUp(mnuMenu2.add("mnuScaleStartUp", "スケールを起動")),
      Sep2(mnuMenu2.addSeparator("Sep2")),
      mnuUnload(mnuMenu2.add("mnuUnload", "終了")),
      mnuKnownLength(mnuMeasurement.add("mnuKnownLength", "実寸から補正値を求める...")),
      mnuDistanceRect(mnuMeasurement.insert(3, "mnuDistanceRect", "2点を対角とする矩形を計測")),
      mnuHistory(mnuMenu.add("mnuHistory", "計測履歴...")),
      mnuHistory2(mnuMenu2.insert(1, "mnuHistory2", "計測履歴...")),
      mnuOptions(mnuMenu2.insert(2, "mnuOptions", "オプション...")) {
  for (int n = 1; n <= 10; ++n) {
    const std::string num = std::to_string(n);
    mnuLineN[static_cast<size_t>(n - 1)] = &mnuLine.add("mnuLine" + num, "ライン" + num);
  }
  for (ui::MenuItem* item : {&mnuScreensPrimary, &mnuScreensPointer, &mnuScreensAll}) item->setRadio(true);
  setCaption("Zelkora");
  borderStyle = ui::BorderStyle::None;
  showInTaskbar = false;
  finishDesign();
}

}  // namespace zk
