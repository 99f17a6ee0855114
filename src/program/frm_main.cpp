#include "program/frm_main.h"

#include <string>

#include "program/palette.h"

namespace zk {

namespace {

constexpr int kColourButtons = 6;

void AddColourButtons(ui::Form& form, ui::ControlArray<ui::OptionButton>& group, const char* name,
                      ui::Frame& frame, const char* accelerator) {
  for (int i = 0; i < kColourButtons; ++i) {
    ui::OptionButton& b = group.emplace(form, name, i, &frame);
    b.move(120, 240 + 240 * i, 900, 255);
    b.setGraphical(true);
    b.setBackColor(kPalette[static_cast<size_t>(i)]);
    if (i == 0) {
      b.setCaption(accelerator);
      b.setForeColor(kPalette[1]);
    }
  }
}

}  // namespace

FrmMain::FrmMain(ui::Desktop& desktop)
    : ui::Form(desktop, "frmMain"),
      Frame1(*this, "Frame1"),
      lblLogicalPixels(*this, "lblLogicalPixels", -1, &Frame1),
      Frame2(*this, "Frame2"),
      Frame4(*this, "Frame4"),
      Frame5(*this, "Frame5"),
      Frame6(*this, "Frame6"),
      Frame3(*this, "Frame3"),
      Slider1(*this, "Slider1", -1, &Frame3),
      cmdOptions(*this, "cmdOptions"),
      Check1(*this, "Check1"),
      txtHosei(*this, "txtHosei"),
      cmdHosei(*this, "cmdHosei"),
      cmdReset(*this, "cmdReset"),
      Command2(*this, "Command2"),
      Command1(*this, "Command1"),
      List1(*this, "List1"),
      Timer1(*this, "Timer1", 1000) {
  setCaption("Zelkora");
  borderStyle = ui::BorderStyle::Sizable;
  minButton = true;
  maxButton = false;
  showInTaskbar = true;
  hasIcon = true;
  canCancelClose = true;
  move(0, 0, 6480, 3480);

  // Wider (and the units higher) than designed where a caption did not fit
  // in the UI font at 96 or 144 dpi; the first row's frames stand closer
  // to make room within the window.
  Frame1.setCaption("スケール単位");
  Frame1.move(120, 120, 1440, 1815);
  const int unitWidths[] = {1095, 1290, 1215, 1290, 1215};
  for (int i = 0; i < 5; ++i) {
    ui::OptionButton& b = Option1.emplace(*this, "Option1", i, &Frame1);
    b.move(120, 360 + 240 * i, unitWidths[i], 210);
    b.setCaption(std::string(kUnits[static_cast<size_t>(i)].caption));
    b.setToolTip(std::string(kUnits[static_cast<size_t>(i)].toolTip));
  }

  // One short line: the clipboard follows the options window, not the buttons.
  lblLogicalPixels.move(120, 1560, 1200, 210);
  lblLogicalPixels.setCaption("コピーはDIP");
  lblLogicalPixels.setToolTip(
      "オプションの「論理ピクセル (DIP)」が「既定の単位にする」のため、結果はDIPでコピーされます");
  lblLogicalPixels.setVisible(false);

  Frame2.setCaption("ポイント色");
  Frame2.move(1620, 120, 1140, 1815);
  Frame2.setToolTip("十字マークの色を設定します");
  AddColourButtons(*this, Option2, "Option2", Frame2, "(&F)");

  Frame4.setCaption("ルーラー色");
  Frame4.move(2820, 120, 1140, 1815);
  Frame4.setToolTip("ルーラーの色を設定します");
  AddColourButtons(*this, Option3, "Option3", Frame4, "(&G)");

  Frame5.setCaption("スケール色");
  Frame5.move(4020, 120, 1140, 1815);
  Frame5.setToolTip("半透明フォームの色を設定します");
  AddColourButtons(*this, Option4, "Option4", Frame5, "(&H)");

  Frame6.setCaption("ポイント幅");
  Frame6.move(5220, 120, 1140, 1815);
  Frame6.setToolTip("十字マークの線の太さを変えます");
  for (int i = 0; i < 6; ++i) {
    ui::OptionButton& b = Option5.emplace(*this, "Option5", i, &Frame6);
    b.move(120, 240 + 240 * i, 735, 255);
    b.setCaption(i == 0 ? "1(&I)" : std::to_string(i + 1));
  }

  // Narrower than designed to make room for the options button beside it.
  Frame3.setCaption("スケールの透明度");
  Frame3.move(120, 2040, 4590, 615);
  Slider1.move(120, 240, 4350, 255);
  Slider1.setToolTip("スケールの透明度を変更します");
  cmdOptions.setCaption("オプション(&O)...");
  cmdOptions.move(4800, 2160, 1560, 360);
  // The options window's groups, by their captions.
  cmdOptions.setToolTip(
      "ルーペ、エッジに吸着、計測の補助、表示する画面、論理ピクセル "
      "(DIP)、コピーの書式、ホットキー、画面ごとの補正値を設定します");

  Check1.setCaption("メッセージフォームを起動時にクリップボードにコピーしない(&J)");
  Check1.move(120, 2760, 5610, 255);

  txtHosei.move(120, 3120, 1335, 270);
  txtHosei.setMaxLength(10);

  cmdHosei.setCaption("補正(&K)");
  cmdHosei.move(1515, 3120, 915, 255);
  cmdHosei.setToolTip("定規で寸法を確認してズレた分だけ補正できます");
  cmdReset.setCaption("リセット(&L)");
  cmdReset.move(2490, 3120, 1140, 255);
  cmdReset.setToolTip("補正の値をリセットします");
  Command2.setCaption("スケールを起動(&M)");
  Command2.move(3690, 3120, 1755, 255);
  Command2.setToolTip(kStartOverlayToolTip);
  Command1.setCaption("終了(&N)");
  Command1.move(5505, 3120, 855, 255);
  Command1.setToolTip("「Zelkora」を終了します");

  List1.move(6600, 240, 495, 2040);
  List1.setVisible(false);
  finishDesign();
}

}  // namespace zk
