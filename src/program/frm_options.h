#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "program/options.h"

namespace zk {

// The numbers' names, as their labels show them and refusals name them.
inline constexpr const char* kToleranceName = "エッジとみなす色の差";
inline constexpr const char* kRadiusName = "エッジを探す範囲";

// The second column starts where the first one's width ends and is wider,
// for the list of monitors; the monitors' factors take its top, this high
// with the margins around them, and the groups below start after it.
inline constexpr int kOptionsColumnWidth = 6480;
inline constexpr int kOptionsSecondColumnWidth = 7680;
inline constexpr int kMonitorFactorsHeight = 3600;

// What the list of monitors shows of a monitor without a factor of its own.
inline constexpr const char* kDefaultFactorShown = "既定 (補正値ボックスの値)";

// "Zelkora オプション": every setting of Options.ini, a group box for each
// kind of setting, and OK, キャンセル, 既定に戻す. Controls and layout only;
// the tab order is the order of the members. An aid the overlay turns on
// with a key has that key's letter here, the others the letters left.
class FrmOptions : public ui::Form {
 public:
  explicit FrmOptions(ui::Desktop& desktop);

  ui::Frame fraLoupe;     // "ルーペ"
  ui::CheckBox chkLoupe;  // "ルーペを表示(&Z)"
  ui::Label lblZoom;      // "倍率(&O):"
  ui::ComboBox cboZoom;   // one entry for each of kLoupeZoomSteps

  ui::Frame fraSnap;     // "エッジに吸着"
  ui::CheckBox chkSnap;  // "クリックをエッジに吸着させる(&S)"
  ui::Label lblTolerance;
  ui::TextBox txtTolerance;
  ui::UpDown updTolerance;  // kSnapToleranceRange
  ui::Label lblToleranceRange;
  ui::Label lblRadius;
  ui::TextBox txtRadius;
  ui::UpDown updRadius;  // kSnapRadiusRange
  ui::Label lblRadiusRange;

  ui::Frame fraLive;              // "計測の補助"
  ui::CheckBox chkLiveReadout;    // "計測値を表示(&L)"
  ui::CheckBox chkDragToMeasure;  // "ドラッグで計測(&E)"
  ui::CheckBox chkGapTrace;       // "間隔を計測(&G)"

  ui::Frame fraScreens;                // "表示する画面", one button a ScreenChoice
  ui::OptionButton optScreensPrimary;  // "メイン画面のみ(&M)"
  ui::OptionButton optScreensPointer;  // "ポインターのある画面(&P)"
  ui::OptionButton optScreensAll;      // "すべての画面(&A)"

  // Last: a field that takes every key, Alt and a letter among them, is no
  // place for the window to open with the focus in.
  ui::Frame fraHotKey;  // "ホットキー"
  ui::Label lblHotKey;  // "スケールの起動と終了(&H):"
  ui::HotKeyBox hkyHotKey;
  ui::CheckBox chkNoHotKey;  // "なし(&N)"

  // The second column.
  ui::Frame fraMonitors;  // "画面ごとの補正値"
  // A row a monitor: name, resolution, DPI, reported size, factor.
  ui::ListView lvwMonitors;
  ui::Label lblMonitorFactor;    // "補正値(&C):"
  ui::TextBox txtMonitorFactor;  // as the calibration box: at most 10 characters
  ui::Button cmdSetFactor;       // "設定(&K)"
  ui::Button cmdReportedFactor;  // "報告サイズから求める(&F)"
  ui::Button cmdDefaultFactor;   // "既定を使う(&U)"

  ui::Button cmdDefaults;  // "既定に戻す(&D)"
  ui::Button cmdOK;
  ui::Button cmdCancel;

  ui::OptionButton& optScreens(ScreenChoice choice);
  const ui::OptionButton& optScreens(ScreenChoice choice) const {
    return const_cast<FrmOptions*>(this)->optScreens(choice);
  }
};

}  // namespace zk
