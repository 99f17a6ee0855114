#pragma once

#include <array>

#include "platform/ui/form.h"
#include "platform/ui/menu.h"

namespace zk {

// The invisible host of the two popup menus: the overlay's menu mnuMenu and
// the tray menu mnuMenu2.
class FrmMnu : public ui::Form {
 public:
  explicit FrmMnu(ui::Desktop& desktop);

  ui::MenuItem& mnuMenu;
  ui::MenuItem& mnuMeasurement;
  ui::MenuItem& mnuDistance2p;
  ui::MenuItem& mnuDistanceX;
  ui::MenuItem& mnuDistanceY;
  ui::MenuItem& mnuAngle;
  ui::MenuItem& mnuLine;
  std::array<ui::MenuItem*, 10> mnuLineN{};  // mnuLine1..mnuLine10
  ui::MenuItem& mnuLineKotei;
  ui::MenuItem& mnuCircleArc;
  ui::MenuItem& mnu3p;
  ui::MenuItem& mnuCircleArcMeasure;
  ui::MenuItem& mnuTemp;
  ui::MenuItem& mnu1Temp;
  ui::MenuItem& mnu2Temp;
  ui::MenuItem& mnuGoto;
  ui::MenuItem& mnuGotoP1;
  ui::MenuItem& mnuGotoP2;
  ui::MenuItem& mnuPointOff;
  ui::MenuItem& mnuReset;
  ui::MenuItem& mnuRuler;
  // The aids to placing precisely, each with its key after a tab.
  ui::MenuItem& mnuLoupe;  // "ルーペを表示", key Z, checked while shown
  ui::MenuItem& mnuSnap;   // "エッジに吸着", key S, checked while on
  // The live measuring aids, each checked while on.
  ui::MenuItem& mnuLiveReadout;    // "計測値を表示", key L
  ui::MenuItem& mnuDragToMeasure;  // "ドラッグで計測"
  ui::MenuItem& mnuGapTrace;       // "間隔を計測", key G
  ui::MenuItem& mnuRetake;         // "画面を取り込み直す", key F5
  // "表示する画面": one radio item a ScreenChoice, the one in use checked.
  ui::MenuItem& mnuScreens;
  ui::MenuItem& mnuScreensPrimary;  // "メイン画面のみ"
  ui::MenuItem& mnuScreensPointer;  // "ポインターのある画面"
  ui::MenuItem& mnuScreensAll;      // "すべての画面"
  ui::MenuItem& mnuKeep;            // "計測を残す", key P
  ui::MenuItem& mnuClearKept;       // "残した計測を消す"
  ui::MenuItem& mnuSavePicture;     // "画像で保存...", Ctrl+S
  ui::MenuItem& mnuCopyPicture;     // "画像をコピー", Ctrl+C
  ui::MenuItem& Sep1;               // separator before the popup's closing items
  ui::MenuItem& mnuPopupClose;
  ui::MenuItem& mnuClose;

  ui::MenuItem& mnuMenu2;
  ui::MenuItem& mnuScaleStartUp;
  ui::MenuItem& Sep2;  // separator before "終了"
  ui::MenuItem& mnuUnload;

  // Added to the program's own menus, after all of them.
  ui::MenuItem& mnuKnownLength;   // "実寸から補正値を求める...", last of mnuMeasurement
  ui::MenuItem& mnuDistanceRect;  // "2点を対角とする矩形を計測", after mnuDistanceY
  ui::MenuItem& mnuHistory;       // "計測履歴...", last of mnuMenu
  ui::MenuItem& mnuHistory2;      // "計測履歴...", in mnuMenu2 before Sep2 and "終了"
  ui::MenuItem& mnuOptions;       // "オプション...", in mnuMenu2 after "計測履歴..."

  ui::MenuItem& mnuLineItem(int n) { return *mnuLineN.at(static_cast<size_t>(n - 1)); }
};

}  // namespace zk
