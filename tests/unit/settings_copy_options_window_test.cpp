/*
 * Drives the copy options through the running program: Options.ini is read at the start, shown and
 * edited in the options window, taken over by OK and written when the program quits. The fixture
 * starts the program, presses the buttons and joins what the window shows into one line of text,
 * so a single comparison covers choice, preset, template, sample and note. A test has to call
 * start() before it opens the window.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app_shell_fixture.h"
#include "overlay/overlay.h"
#include "platform/ui/dialog.h"
#include "program/markers.h"

namespace zk {
namespace {

// The program started with the Options.ini given, its options window open.
class CopyOptionsWindow : public AppShell {
 protected:
  void start(const std::optional<std::string>& options = std::nullopt) {
    storeSettings("1,80,0,0,0,1,0,1.00,0,0,0,0,0,1");
    // The file must be complete before StartProgram reads it. The temporary stream closes at the
    // end of this statement, and binary mode keeps the line ends as given. With nullopt no file is
    // written here.
    if (options) std::ofstream(Utf8Path(backend.folder + "\\Options.ini"), std::ios::binary) << *options;
    StartProgram(app);
  }
  FrmOptions& window() { return app.frmOptions; }
  void open() { app.frmMain.cmdOptions.click(); }
  void ok() { ui::PressDialogKey(window(), ui::DialogKey::Enter); }
  // The parts are the LogicalPixels choice, preset, template, sample and the note on placeholders
  // that stay as written. "?" remains if none of the three buttons is on.
  std::string shown() {
    FrmOptions& f = window();
    std::string dip = "?";
    const char* names[] = {"hidden", "listed", "preselected"};
    for (int i = 0; i < 3; ++i)
      if (f.optLogicalPixels(static_cast<LogicalPixels>(i)).value()) dip = names[i];
    return dip + " | " + f.cboCopyPreset.text() + " | " + f.txtCopyFormat.text() + " | " +
           f.lblCopyFormatSample.caption() + " | " + f.lblCopyFormatKept.caption();
  }
  std::string shownForRectangles() {
    FrmOptions& f = window();
    return f.txtCopyFormatRect.text() + " | " + f.lblCopyFormatRectSample.caption() + " | " +
           f.lblCopyFormatRectKept.caption();
  }
  // Gives nullopt when the file cannot be opened, so a missing file differs from an empty one.
  std::optional<std::string> storedOptions() const {
    std::ifstream in(Utf8Path(backend.folder + "\\Options.ini"), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void quit() {
    // The answer is queued first because the click below asks its question at once.
    backend.answers.push_back(kAnswerYes);
    app.frmMain.Command1.click();
  }
};

// Each template knows its own placeholders: {w} has a value for a rectangle but not for a single
// result, where it stays in the sample and is named in the note.
TEST_F(CopyOptionsWindow, ShowsTheOptionsAsReadWithASampleOfTheLastResult) {
  start("LogicalPixels=1\r\nCopyFormat={value}px; {w}\r\nCopyFormatRect={w}x{h} {size}\r\n");
  open();
  EXPECT_EQ(
      shown(),
      "listed | 自分で書く | {value}px; {w} | 見本: 120px; {w} | ※ {w} は値にならず、書いたまま残ります")
      << "an example before any result";
  EXPECT_EQ(shownForRectangles(),
            "{w}x{h} {size} | 見本: 120x40 {size} | ※ {size} は値にならず、書いたまま残ります");
  window().cmdCancel.click();

  OpenOverlay(app);
  PlaceMarker(app.frmScale, 0, 1500, 1500);
  PlaceMarker(app.frmScale, 1, 6000, 3000);
  // The rectangle is measured before the Y distance, and its sample still holds afterwards, so the
  // two kinds of result are remembered separately. The markers are 4500 and 1500 apart, which is
  // the 3 to 1 of 75.58577 and 25.19526.
  app.frmMnu.mnuDistanceRect.click();
  app.frmMnu.mnuDistanceY.click();
  open();
  EXPECT_EQ(
      shown(),
      "listed | 自分で書く | {value}px; {w} | 見本: 25.19526px; {w} | ※ {w} は値にならず、書いたまま残ります")
      << "the last result of one value: 25.19526 mm along Y";
  EXPECT_EQ(shownForRectangles(),
            "{w}x{h} {size} | 見本: 75.58577x25.19526 {size} | ※ {size} は値にならず、書いたまま残ります")
      << "the last rectangle";
}

// A preset stands for a pair of templates, one for single values and one for rectangles. Choosing
// it fills both, and its name appears only while both match.
TEST_F(CopyOptionsWindow, APresetFillsTheTemplateAndATemplateNamesItsPreset) {
  start();
  open();
  FrmOptions& f = window();
  EXPECT_EQ(f.cboCopyPreset.items(), (std::vector<std::string>{"既定", "数値のみ", "CSS", "自分で書く"}));
  EXPECT_EQ(shown(), "hidden | 既定 |  | 見本: 120 [Pixel] | ");

  EXPECT_EQ(shownForRectangles(), " | 見本: 120 × 40 [Pixel] | ");

  f.cboCopyPreset.setListIndex(2);
  EXPECT_EQ(shown(), "hidden | CSS | {value}px | 見本: 120px | ");
  EXPECT_EQ(shownForRectangles(), "width: {w}px; height: {h}px; | 見本: width: 120px; height: 40px; | ");
  f.cboCopyPreset.setListIndex(1);
  EXPECT_EQ(shown(), "hidden | 数値のみ | {value} | 見本: 120 | ");
  EXPECT_EQ(shownForRectangles(), "{w} × {h} | 見本: 120 × 40 | ");
  f.txtCopyFormat.setText("{value} {unit} {kind} ({x0}, {y0})");
  EXPECT_EQ(shown(),
            "hidden | 自分で書く | {value} {unit} {kind} ({x0}, {y0}) | 見本: 120 Pixel X座標 (100, 200) | ");
  f.cboCopyPreset.setListIndex(3);
  EXPECT_EQ(f.txtCopyFormat.text(), "{value} {unit} {kind} ({x0}, {y0})") << "one's own stays as written";
  // The rectangle template is still the "{w} × {h}" of the second preset, so the pair matches none
  // until the next edit completes CSS.
  f.txtCopyFormat.setText("{value}px");
  EXPECT_EQ(f.cboCopyPreset.text(), "自分で書く") << "half of CSS";
  f.txtCopyFormatRect.setText("width: {w}px; height: {h}px;");
  EXPECT_EQ(f.cboCopyPreset.text(), "CSS");
  // The default preset empties both templates, and the sample then shows the built-in form with
  // the unit in brackets.
  f.cboCopyPreset.setListIndex(0);
  EXPECT_EQ(shown(), "hidden | 既定 |  | 見本: 120 [Pixel] | ");
  EXPECT_EQ(shownForRectangles(), " | 見本: 120 × 40 [Pixel] | ");
}

// OK stores the trimmed templates in app.options and closes the window. The defaults button
// changes only what the window shows, so cancelling afterwards leaves the stored options as they
// were.
TEST_F(CopyOptionsWindow, OkTakesBothTheMainWindowSaysWhenDipIsPreselectedAndTheQuitWritesThem) {
  start("; mine\r\nCopyFormat=\r\n");
  EXPECT_FALSE(app.frmMain.lblLogicalPixels.visible());
  open();
  window().optDipPreselected.setValue(true);
  window().txtCopyFormat.setText("  width: {value}px;\t");
  window().txtCopyFormatRect.setText("幅 {w}; 高さ {h}");
  ok();

  EXPECT_FALSE(window().loaded());
  EXPECT_EQ(app.options.logicalPixels, LogicalPixels::Preselected);
  EXPECT_EQ(app.options.copyFormat, "width: {value}px;")
      << "blanks at either end do not come back from the file";
  EXPECT_TRUE(app.frmMain.lblLogicalPixels.visible());
  EXPECT_EQ(app.frmMain.lblLogicalPixels.container(), &app.frmMain.Frame1) << "beside the unit buttons";

  open();
  window().cmdDefaults.click();
  EXPECT_EQ(shown(), "hidden | 既定 |  | 見本: 120 [Pixel] | ");
  window().cmdCancel.click();
  EXPECT_EQ(app.options.logicalPixels, LogicalPixels::Preselected) << "only OK takes the defaults";

  quit();
  // The comment line stays, the empty CopyFormat line is filled in where it stands, and the two
  // keys the file did not have are added at the end.
  EXPECT_EQ(
      storedOptions(),
      "; mine\r\nCopyFormat=width: {value}px;\r\nLogicalPixels=2\r\nCopyFormatRect=幅 {w}; 高さ {h}\r\n");
}

// The label has to follow the option both when it is read at the start and when OK changes it;
// Listed does not show it, only Preselected does.
TEST_F(CopyOptionsWindow, TheMainWindowsLineShowsFromTheStartWhileDipIsPreselectedAndGoesWithIt) {
  start("LogicalPixels=2\r\n");
  EXPECT_TRUE(app.frmMain.lblLogicalPixels.visible());
  open();
  EXPECT_EQ(shown(), "preselected | 既定 |  | 見本: 120 [Pixel] | ");
  window().optDipListed.setValue(true);
  ok();
  EXPECT_FALSE(app.frmMain.lblLogicalPixels.visible());
}

}  // namespace
}  // namespace zk
