/*
 * Lays out the options window as two columns of group boxes above one row of buttons. It sets
 * places, captions and input limits and leaves every setting's value alone. The constructor
 * carries a running top down the first column: each frame helper returns where the next box
 * starts, so the order of the calls is the order on the screen. The second column hangs below a
 * band of fixed height, and the longer column decides where the buttons go. Controls are placed
 * relative to their own box, so the same row numbers serve in each one. Two lookups turn an enum
 * choice into its radio button.
 */
#include "program/frm_options.h"

#include <algorithm>
#include <string>

namespace zk {

namespace {

constexpr int kMargin = 120;
constexpr int kWidth = 6480;
// A box fills its column less a margin on each side: 6480 - 2 * 120 = 6240.
constexpr int kFrameWidth = kWidth - 2 * kMargin;
// Rows inside a group box: below its caption, one field high and a gap.
constexpr int kFirstRow = 300;
// Rows are 360 apart and fields 300 high, which leaves 60 between two fields. PlaceFrameAt takes
// that gap off again below the last row, so a change to either number alters the height of every
// box it places.
constexpr int kRowStep = 360;
constexpr int kFieldHeight = 300;
// With the drop of 30 a text ends 285 into its row, inside the 300 of a field.
constexpr int kTextHeight = 255;
// A label's text sits level with the field beside it.
constexpr int kTextDrop = 30;
// The columns: labels, fields, what follows a field.
constexpr int kFieldLeft = 2520;
constexpr int kNumberWidth = 720;
constexpr int kHotKeyWidth = 2520;
// The zoom beside the loupe's check box, clear of its caption.
constexpr int kZoomLabelLeft = 2280;
constexpr int kZoomLeft = 3240;
constexpr int kArrowsWidth = 255;
constexpr int kButtonWidth = 1200;
constexpr int kButtonHeight = 360;

// The second column starts where the window ended before it had one; a
// band at its top is kept for the monitors' own group, and the groups
// below it start here.
constexpr int kSecondColumnLeft = kWidth;
constexpr int kSecondColumnBandHeight = kMonitorFactorsHeight;
// 120 + 3600 + 120 = 3840. It depends on the fixed band and not on the first column, so the
// columns can change height independently.
constexpr int kSecondColumnGroupsTop = kMargin + kSecondColumnBandHeight + kMargin;
// 6480 + 6240 + 120 = 12840: the second column brings only a right margin, as its left one is
// already the end of the first.
constexpr int kWindowWidth = kSecondColumnLeft + kFrameWidth + kMargin;

// Rows count from 0 and are measured from the top of their box: row 0 is at 300, row 2 at 1020.
int RowTop(int row) { return kFirstRow + row * kRowStep; }

// The monitors' list and what acts on its row, under the list.
constexpr int kListHeight = 1920;
// The factor's row comes at 300 + 1920 + 120 = 2340 and the buttons' row at 2340 + 360 + 120 =
// 2820.
constexpr int kFactorRow = kFirstRow + kListHeight + kMargin;
constexpr int kFactorButtonsRow = kFactorRow + kButtonHeight + kMargin;
// Here 2820 + 360 + 120 = 3300 has to fit in 3600. The list can grow by 300 before the build
// stops; past that, kMonitorFactorsHeight has to grow with it, or the buttons would run over the
// box's edge.
static_assert(kFactorButtonsRow + kButtonHeight + kMargin <= kMonitorFactorsHeight);

// A group box of `rows` rows at `left`, `top`; the top of what comes below it.
int PlaceFrameAt(ui::Frame& frame, int left, int top, int rows) {
  // RowTop(rows) is the row after the last, so the gap above it is swapped for a margin. One row
  // gives 660 + 120 - 60 = 720: the field ends at 600 and 120 stays free under it.
  const int height = RowTop(rows) + kMargin - (kRowStep - kFieldHeight);
  frame.move(left, top, kFrameWidth, height);
  return top + height + kMargin;
}

int PlaceFrame(ui::Frame& frame, int top, int rows) { return PlaceFrameAt(frame, kMargin, top, rows); }

void PlaceLabel(ui::Label& label, int row, int left, int width, std::string caption) {
  label.move(left, RowTop(row) + kTextDrop, width, kTextHeight);
  label.setCaption(std::move(caption));
}

// An option takes the full width of its row, so nothing else can share the row with it.
void PlaceOption(ui::OptionButton& button, int row, std::string caption) {
  button.move(kMargin, RowTop(row) + kTextDrop, kFrameWidth - 2 * kMargin, kTextHeight);
  button.setCaption(std::move(caption));
}

void PlaceCheck(ui::CheckBox& box, int row, int left, int width, std::string caption) {
  box.move(left, RowTop(row) + kTextDrop, width, kTextHeight);
  box.setCaption(std::move(caption));
}

// A whole number typed or stepped with the arrows, its range after it.
void PlaceNumber(ui::TextBox& box, ui::UpDown& arrows, ui::Label& range, int row, OptionRange values,
                 std::string unit) {
  box.move(kFieldLeft, RowTop(row), kNumberWidth, kFieldHeight);
  // Only the length is limited here, to the digits of the maximum: with a maximum of 50, 99 could
  // still be typed. Whoever reads the box has to check the range.
  box.setMaxLength(static_cast<int>(std::to_string(values.max).size()));
  box.setDigitsOnly(true);
  arrows.move(kFieldLeft + kNumberWidth, RowTop(row), kArrowsWidth, kFieldHeight);
  arrows.setRange(values.min, values.max);
  // 2520 + 720 + 255 + 120 = 3615, a margin past the arrows; the range text gets the 2505 left
  // before the box's right margin.
  const int after = kFieldLeft + kNumberWidth + kArrowsWidth + kMargin;
  PlaceLabel(range, row, after, kFrameWidth - after - kMargin,
             unit + "(" + std::to_string(values.min) + "～" + std::to_string(values.max) + ")");
}

}  // namespace

// The group in the band at the top of the second column.
void FrmOptions::placeMonitorFactors() {
  // The columns of the list add up to 5940 of these 6000. A wider column has to take its width
  // from another to stay within the list.
  constexpr int inner = kFrameWidth - 2 * kMargin;
  fraMonitors.setCaption("画面ごとの補正値");
  fraMonitors.move(kSecondColumnLeft, kMargin, kFrameWidth, kMonitorFactorsHeight);
  lvwMonitors.move(kMargin, kFirstRow, inner, kListHeight);
  lvwMonitors.setColumns(
      {{"画面", 1260}, {"解像度", 1080}, {"DPI", 540}, {"報告サイズ", 1080}, {"補正値", 1980}});
  lblMonitorFactor.move(kMargin, kFactorRow + kTextDrop, 1080, kTextHeight);
  lblMonitorFactor.setCaption("補正値(&C):");
  txtMonitorFactor.move(kMargin + 1080, kFactorRow, 1200, kFieldHeight);
  txtMonitorFactor.setMaxLength(10);
  cmdSetFactor.setCaption("設定(&K)");
  // The button is 60 higher than the field, so it starts 30 above it and both share one middle
  // line.
  cmdSetFactor.move(kMargin + 2400, kFactorRow - (kButtonHeight - kFieldHeight) / 2, kButtonWidth,
                    kButtonHeight);
  cmdReportedFactor.setCaption("報告サイズから求める(&F)");
  cmdReportedFactor.move(kMargin, kFactorButtonsRow, 2640, kButtonHeight);
  cmdDefaultFactor.setCaption("既定を使う(&I)");
  cmdDefaultFactor.move(kMargin + 2760, kFactorButtonsRow, 1680, kButtonHeight);
}

// The logical pixels and the clipboard's templates; the top of what comes
// below them in the second column.
int FrmOptions::placeCopyGroups(int top) {
  fraLogicalPixels.setCaption("論理ピクセル (DIP)");
  // From a top of 3840 this box is 1440 high and the next starts at 5400; that one is 2880 high,
  // so 8400 is returned.
  top = PlaceFrameAt(fraLogicalPixels, kSecondColumnLeft, top, 3);
  PlaceOption(optDipHidden, 0, "表示しない(&W)");
  PlaceOption(optDipListed, 1, "結果に表示する(&Y)");
  PlaceOption(optDipPreselected, 2, "既定の単位にする(&U)");

  fraCopyFormat.setCaption("コピーの書式");
  top = PlaceFrameAt(fraCopyFormat, kSecondColumnLeft, top, 7);
  PlaceLabel(lblCopyPreset, 0, kMargin, kFieldLeft - 2 * kMargin, "ひな形(&J):");
  cboCopyPreset.move(kFieldLeft, RowTop(0), 1800, kFieldHeight);
  cboCopyPreset.setListOnly(true);
  // Entries go in by the order of the presets, with the user's own template last, so an entry's
  // position is the preset's index and the position after them means no preset.
  for (const CopyFormatPreset& preset : kCopyFormatPresets) cboCopyPreset.addItem(preset.name);
  cboCopyPreset.addItem(kOwnCopyFormat);
  const int fieldWidth = kFrameWidth - kFieldLeft - kMargin;
  PlaceLabel(lblCopyFormat, 1, kMargin, kFieldLeft - 2 * kMargin, "1つの値(&V):");
  txtCopyFormat.move(kFieldLeft, RowTop(1), fieldWidth, kFieldHeight);
  // The sample and the kept fields get rows of their own under the template. They start empty, but
  // their rows are counted in the 7 above, so the box keeps its size when they fill.
  PlaceLabel(lblCopyFormatSample, 2, kFieldLeft, fieldWidth, "");
  PlaceLabel(lblCopyFormatKept, 3, kFieldLeft, fieldWidth, "");
  PlaceLabel(lblCopyFormatRect, 4, kMargin, kFieldLeft - 2 * kMargin, "矩形(&X):");
  txtCopyFormatRect.move(kFieldLeft, RowTop(4), fieldWidth, kFieldHeight);
  PlaceLabel(lblCopyFormatRectSample, 5, kFieldLeft, fieldWidth, "");
  PlaceLabel(lblCopyFormatRectKept, 6, kFieldLeft, fieldWidth, "");
  return top;
}

// Members are built in the order the header declares them, whatever the order here. A frame has to
// be declared before the controls that take its address, and a text box before the arrows bound to
// it.
FrmOptions::FrmOptions(ui::Desktop& desktop)
    : ui::Form(desktop, "frmOptions"),
      fraLoupe(*this, "fraLoupe"),
      chkLoupe(*this, "chkLoupe", -1, &fraLoupe),
      lblZoom(*this, "lblZoom", -1, &fraLoupe),
      cboZoom(*this, "cboZoom", -1, &fraLoupe),
      fraSnap(*this, "fraSnap"),
      chkSnap(*this, "chkSnap", -1, &fraSnap),
      lblTolerance(*this, "lblTolerance", -1, &fraSnap),
      txtTolerance(*this, "txtTolerance", -1, &fraSnap),
      updTolerance(*this, "updTolerance", txtTolerance, -1, &fraSnap),
      lblToleranceRange(*this, "lblToleranceRange", -1, &fraSnap),
      lblRadius(*this, "lblRadius", -1, &fraSnap),
      txtRadius(*this, "txtRadius", -1, &fraSnap),
      updRadius(*this, "updRadius", txtRadius, -1, &fraSnap),
      lblRadiusRange(*this, "lblRadiusRange", -1, &fraSnap),
      fraLive(*this, "fraLive"),
      chkLiveReadout(*this, "chkLiveReadout", -1, &fraLive),
      chkDragToMeasure(*this, "chkDragToMeasure", -1, &fraLive),
      chkGapTrace(*this, "chkGapTrace", -1, &fraLive),
      fraScreens(*this, "fraScreens"),
      optScreensPrimary(*this, "optScreensPrimary", -1, &fraScreens),
      optScreensPointer(*this, "optScreensPointer", -1, &fraScreens),
      optScreensAll(*this, "optScreensAll", -1, &fraScreens),
      fraMonitors(*this, "fraMonitors"),
      lvwMonitors(*this, "lvwMonitors", -1, &fraMonitors),
      lblMonitorFactor(*this, "lblMonitorFactor", -1, &fraMonitors),
      txtMonitorFactor(*this, "txtMonitorFactor", -1, &fraMonitors),
      cmdSetFactor(*this, "cmdSetFactor", -1, &fraMonitors),
      cmdReportedFactor(*this, "cmdReportedFactor", -1, &fraMonitors),
      cmdDefaultFactor(*this, "cmdDefaultFactor", -1, &fraMonitors),
      fraLogicalPixels(*this, "fraLogicalPixels"),
      optDipHidden(*this, "optDipHidden", -1, &fraLogicalPixels),
      optDipListed(*this, "optDipListed", -1, &fraLogicalPixels),
      optDipPreselected(*this, "optDipPreselected", -1, &fraLogicalPixels),
      fraCopyFormat(*this, "fraCopyFormat"),
      lblCopyPreset(*this, "lblCopyPreset", -1, &fraCopyFormat),
      cboCopyPreset(*this, "cboCopyPreset", -1, &fraCopyFormat),
      lblCopyFormat(*this, "lblCopyFormat", -1, &fraCopyFormat),
      txtCopyFormat(*this, "txtCopyFormat", -1, &fraCopyFormat),
      lblCopyFormatSample(*this, "lblCopyFormatSample", -1, &fraCopyFormat),
      lblCopyFormatKept(*this, "lblCopyFormatKept", -1, &fraCopyFormat),
      lblCopyFormatRect(*this, "lblCopyFormatRect", -1, &fraCopyFormat),
      txtCopyFormatRect(*this, "txtCopyFormatRect", -1, &fraCopyFormat),
      lblCopyFormatRectSample(*this, "lblCopyFormatRectSample", -1, &fraCopyFormat),
      lblCopyFormatRectKept(*this, "lblCopyFormatRectKept", -1, &fraCopyFormat),
      fraHotKey(*this, "fraHotKey"),
      lblHotKey(*this, "lblHotKey", -1, &fraHotKey),
      hkyHotKey(*this, "hkyHotKey", -1, &fraHotKey),
      chkNoHotKey(*this, "chkNoHotKey", -1, &fraHotKey),
      cmdDefaults(*this, "cmdDefaults"),
      cmdOK(*this, "cmdOK"),
      cmdCancel(*this, "cmdCancel") {
  borderStyle = ui::BorderStyle::FixedSingle;
  showInTaskbar = false;
  setCaption("Zelkora オプション");

  // Each group box below the one before: a new one is a block here.
  int top = kMargin;
  fraLoupe.setCaption("ルーペ");
  top = PlaceFrame(fraLoupe, top, 1);
  // The check box ends at 2160, a margin before the zoom's label at 2280, and the label ends at
  // 3120, a margin before the list at 3240.
  PlaceCheck(chkLoupe, 0, kMargin, kZoomLabelLeft - 2 * kMargin, "ルーペを表示(&Z)");
  PlaceLabel(lblZoom, 0, kZoomLabelLeft, kZoomLeft - kZoomLabelLeft - kMargin, "倍率(&O):");
  cboZoom.move(kZoomLeft, RowTop(0), 1200, kFieldHeight);
  cboZoom.setListOnly(true);
  // One entry a step in the array's order, so the position in the list is also the index into
  // kLoupeZoomSteps.
  for (int zoom : kLoupeZoomSteps) cboZoom.addItem(std::to_string(zoom) + " 倍");

  fraSnap.setCaption("エッジに吸着");
  top = PlaceFrame(fraSnap, top, 3);
  PlaceCheck(chkSnap, 0, kMargin, 3600, "クリックをエッジに吸着させる(&S)");
  PlaceLabel(lblTolerance, 1, kMargin, kFieldLeft - 2 * kMargin, std::string(kToleranceName) + "(&T):");
  PlaceNumber(txtTolerance, updTolerance, lblToleranceRange, 1, kSnapToleranceRange, "");
  PlaceLabel(lblRadius, 2, kMargin, kFieldLeft - 2 * kMargin, std::string(kRadiusName) + "(&R):");
  PlaceNumber(txtRadius, updRadius, lblRadiusRange, 2, kSnapRadiusRange, "ピクセル ");

  fraLive.setCaption("計測の補助");
  top = PlaceFrame(fraLive, top, 1);
  // (6240 - 120) / 3 = 2040: the boxes start at 120, 2160 and 4200, each 1920 wide, and the last
  // ends a margin before the frame's edge.
  constexpr int kThird = (kFrameWidth - kMargin) / 3;
  PlaceCheck(chkLiveReadout, 0, kMargin, kThird - kMargin, "計測値を表示(&L)");
  PlaceCheck(chkDragToMeasure, 0, kMargin + kThird, kThird - kMargin, "ドラッグで計測(&E)");
  PlaceCheck(chkGapTrace, 0, kMargin + 2 * kThird, kThird - kMargin, "間隔を計測(&G)");

  fraScreens.setCaption("表示する画面");
  top = PlaceFrame(fraScreens, top, 3);
  PlaceOption(optScreensPrimary, 0, "メイン画面のみ(&M)");
  PlaceOption(optScreensPointer, 1, "ポインターのある画面(&P)");
  PlaceOption(optScreensAll, 2, "すべての画面(&A)");

  fraHotKey.setCaption("ホットキー");
  top = PlaceFrame(fraHotKey, top, 1);
  PlaceLabel(lblHotKey, 0, kMargin, kFieldLeft - 2 * kMargin, "スケールの起動と終了(&H):");
  hkyHotKey.move(kFieldLeft, RowTop(0), kHotKeyWidth, kFieldHeight);
  // Starts at 2520 + 2520 + 120 = 5160 and ends at 6120, so a wider hot key field would push it
  // over the right margin.
  PlaceCheck(chkNoHotKey, 0, kFieldLeft + kHotKeyWidth + kMargin, 960, "なし(&N)");

  placeMonitorFactors();
  // The first column ends at 5760 and the second at 8400, so the buttons go to 8400. Taking the
  // larger keeps them clear of both when a group is added to either.
  top = std::max(top, placeCopyGroups(kSecondColumnGroupsTop));

  cmdDefaults.setCaption("既定に戻す(&D)");
  cmdDefaults.move(kMargin, top, 1560, kButtonHeight);
  cmdOK.setCaption("OK");
  cmdOK.setDefault(true);
  // Counted from the right edge: OK at 12840 - 2640 = 10200 and cancel at 11520, which ends a
  // margin before the edge.
  cmdOK.move(kWindowWidth - 2 * (kButtonWidth + kMargin), top, kButtonWidth, kButtonHeight);
  cmdCancel.setCaption("キャンセル");
  cmdCancel.setCancel(true);
  cmdCancel.move(kWindowWidth - kButtonWidth - kMargin, top, kButtonWidth, kButtonHeight);
  // The height follows from the groups, 8400 + 360 + 120 = 8880, so the window can be sized only
  // after the buttons have their top.
  move(0, 0, kWindowWidth, top + kButtonHeight + kMargin);
  finishDesign();
}

// Primary leaves the switch and shares the last return with a value outside the enum, so the
// caller gets a button in every case. A new choice needs a case here, or it would select the
// primary's button.
ui::OptionButton& FrmOptions::optScreens(ScreenChoice choice) {
  switch (choice) {
    case ScreenChoice::Pointer:
      return optScreensPointer;
    case ScreenChoice::All:
      return optScreensAll;
    case ScreenChoice::Primary:
      break;
  }
  return optScreensPrimary;
}

// Works as optScreens does, with Hidden as the choice that a value outside the enum falls back to.
ui::OptionButton& FrmOptions::optLogicalPixels(LogicalPixels choice) {
  switch (choice) {
    case LogicalPixels::Listed:
      return optDipListed;
    case LogicalPixels::Preselected:
      return optDipPreselected;
    case LogicalPixels::Hidden:
      break;
  }
  return optDipHidden;
}

}  // namespace zk
