#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "program/options.h"

namespace zk {

// The entry of cboCopyPreset after the presets: a template of the user's.
inline constexpr const char* kOwnCopyFormat = "自分で書く";

// The numbers' names, as their labels show them and refusals name them.
inline constexpr const char* kToleranceName = "エッジとみなす色の差";
inline constexpr const char* kRadiusName = "エッジを探す範囲";

// The monitors' own factors take the top of the second column, this high;
// the groups below them start a margin further down.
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

  // The second column: the monitors' own factors at its top.
  ui::Frame fraMonitors;  // "画面ごとの補正値"
  // A row a monitor: name, resolution, DPI, reported size, factor.
  ui::ListView lvwMonitors;
  ui::Label lblMonitorFactor;    // "補正値(&C):"
  ui::TextBox txtMonitorFactor;  // as the calibration box: at most 10 characters
  ui::Button cmdSetFactor;       // "設定(&K)"
  ui::Button cmdReportedFactor;  // "報告サイズから求める(&F)"
  ui::Button cmdDefaultFactor;   // "既定を使う(&I)"

  ui::Frame fraLogicalPixels;          // "論理ピクセル (DIP)", one button a LogicalPixels
  ui::OptionButton optDipHidden;       // "表示しない(&W)"
  ui::OptionButton optDipListed;       // "結果に表示する(&Y)"
  ui::OptionButton optDipPreselected;  // "既定の単位にする(&U)"

  ui::Frame fraCopyFormat;        // "コピーの書式"
  ui::Label lblCopyPreset;        // "ひな形(&J):"
  ui::ComboBox cboCopyPreset;     // kCopyFormatPresets, then kOwnCopyFormat
  ui::Label lblCopyFormat;        // "1つの値(&V):"
  ui::TextBox txtCopyFormat;      // CopyFormat
  ui::Label lblCopyFormatSample;  // the template applied to the last result
  ui::Label lblCopyFormatKept;    // the fields it leaves as written
  ui::Label lblCopyFormatRect;    // "矩形(&X):"
  ui::TextBox txtCopyFormatRect;  // CopyFormatRect
  ui::Label lblCopyFormatRectSample;
  ui::Label lblCopyFormatRectKept;

  // Last: a field that takes every key, Alt and a letter among them, is no
  // place for the window to open with the focus in.
  ui::Frame fraHotKey;  // "ホットキー"
  ui::Label lblHotKey;  // "スケールの起動と終了(&H):"
  ui::HotKeyBox hkyHotKey;
  ui::CheckBox chkNoHotKey;  // "なし(&N)"

  ui::Button cmdDefaults;  // "既定に戻す(&D)"
  ui::Button cmdOK;
  ui::Button cmdCancel;

  ui::OptionButton& optScreens(ScreenChoice choice);
  ui::OptionButton& optLogicalPixels(LogicalPixels choice);
  const ui::OptionButton& optScreens(ScreenChoice choice) const {
    return const_cast<FrmOptions*>(this)->optScreens(choice);
  }
  const ui::OptionButton& optLogicalPixels(LogicalPixels choice) const {
    return const_cast<FrmOptions*>(this)->optLogicalPixels(choice);
  }

 private:
  void placeMonitorFactors();
  int placeCopyGroups(int top);
};

}  // namespace zk
