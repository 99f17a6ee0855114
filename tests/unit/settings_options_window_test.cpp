/*
 * Drives the options window the way a user does, against a faked desktop, and checks what follows
 * from it. A typical test seeds Options.ini, starts the program, opens the window from the tray
 * menu, changes controls and presses Enter for OK. It then compares app.options, the hot keys held
 * by the backend, the messages shown and the state of the open overlay. The controls are only a
 * draft: app.options changes on OK, and Options.ini is looked at after the program has quit.
 * Whatever the program reads while starting, such as the files, the taken hot keys and the
 * monitors, has to be set up before it starts.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app_shell_fixture.h"
#include "overlay/overlay.h"
#include "overlay_fixture.h"
#include "platform/ui/dialog.h"
#include "program/markers.h"
#include "program/palette.h"
#include "settings/hot_key_setting.h"

namespace zk {
namespace {

// Ctrl+Alt+M is the default hot key, so held() is expected to return it whenever nothing else was
// chosen. The other two stand in for a newly chosen combination.
constexpr HotKey kCtrlAltM{kHotKeyCtrl | kHotKeyAlt, 'M'};
constexpr HotKey kCtrlAltK{kHotKeyCtrl | kHotKeyAlt, 'K'};
constexpr HotKey kCtrlAltJ{kHotKeyCtrl | kHotKeyAlt, 'J'};
// The tool tip with no hot key set. With one, the combination is appended in full-width brackets,
// as in （Ctrl+Alt+K）.
constexpr const char* kStartTip = "メインフォームをタスクトレイに常駐して半透明のスケールを起動します";
// Each value differs from its default (zoom 16 against 8, tolerance 40 against 32, radius 12
// against 8), so a control that ignored the file would show up in the comparison.
constexpr const char* kStoredOptions =
    "LoupeShown=1\r\nLoupeZoom=16\r\nSnapToEdges=1\r\nSnapTolerance=40\r\nSnapRadius=12\r\n"
    "HotKey=Ctrl+Shift+F9\r\n";

// What the window shows, in the tab order.
std::string Describe(const FrmOptions& f) {
  // The field can hold a combination while it is greyed, so the text, the enabled state and the
  // "none" box are reported separately.
  const std::optional<HotKey>& hotKey = f.hkyHotKey.hotKey();
  return "loupe " + std::to_string(f.chkLoupe.value()) + " at " + f.cboZoom.text() + ", snap " +
         std::to_string(f.chkSnap.value()) + " tolerance " + f.txtTolerance.text() + " radius " +
         f.txtRadius.text() + ", hot key " + (hotKey ? HotKeyText(*hotKey) : std::string("empty")) +
         (f.hkyHotKey.enabled() ? "" : " greyed") + " none " + std::to_string(f.chkNoHotKey.value());
}

constexpr const char* kDefaultsShown =
    "loupe 0 at 8 倍, snap 0 tolerance 32 radius 8, hot key Ctrl+Alt+M none 0";

// The program started with the Options.ini given (nullopt: none) and its
// options window worked as the user works it.
class OptionsWindow : public AppShell {
 protected:
  // Both files are written before StartProgram, which is when they are read. Without an argument
  // no Options.ini is created, which is a different case from an empty one. Binary mode keeps each
  // \r\n as it stands; text mode on Windows would turn it into \r\r\n.
  void start(const std::optional<std::string>& options = std::nullopt) {
    storeSettings("1,80,0,0,0,1,0,1.00,0,0,0,0,0,1");
    if (options) std::ofstream(Utf8Path(backend.folder + "\\Options.ini"), std::ios::binary) << *options;
    StartProgram(app);
  }
  // The form is a member of app, so a reference to it outlives the closing of the window. Tests
  // rely on this when they ask f.loaded() after OK or use f again after reopening.
  FrmOptions& window() { return app.frmOptions; }
  bool shown() { return window().loaded() && window().visible(); }
  // "オプション..." from the icon's menu.
  void openFromTray() {
    // The menu choice has to be waiting before the icon's messages are sent, because the menu is
    // answered while they are handled.
    backend.popupChoices = {"mnuOptions"};
    app.frmMain.onTrayMessage(516, ui::kRightButton);
    app.frmMain.onTrayMessage(517, 0);
  }
  // Goes through the Enter key and not a click on the button, so the tests using it also depend on
  // Enter meaning OK.
  void ok() { ui::PressDialogKey(window(), ui::DialogKey::Enter); }
  // Returns the whole list, so comparing it with a single combination also proves that the
  // previous one was released: with K added but M not given back, the result would be two entries.
  std::vector<HotKey> held() const {
    std::vector<HotKey> out;
    for (const auto& h : backend.hotKeys) out.push_back(h.hotKey);
    return out;
  }
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const auto& m : backend.messages) out.push_back(m.text);
    return out;
  }
  // nullopt means there is no file, which tests tell apart from a file without content.
  std::optional<std::string> storedOptions() const {
    std::ifstream in(Utf8Path(backend.folder + "\\Options.ini"), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void quit() {
    // The answer is queued first, because the click asks for confirmation before it returns.
    backend.answers.push_back(kAnswerYes);
    app.frmMain.Command1.click();
  }
};

TEST_F(OptionsWindow, OpensFromTheTrayMenuOrTheMainWindowShowingTheOptionsAsTheyStand) {
  struct Case {
    std::optional<std::string> file;
    const char* shown;
  };
  // Keys missing from the file keep their defaults: the third case names only the hot key and the
  // radius, and still shows zoom 8 and tolerance 32. An empty HotKey= means none, whereas having
  // no file at all gives Ctrl+Alt+M.
  const Case cases[] = {
      {std::nullopt, kDefaultsShown},
      {kStoredOptions, "loupe 1 at 16 倍, snap 1 tolerance 40 radius 12, hot key Ctrl+Shift+F9 none 0"},
      // No hot key: the default waits, greyed, for "なし" to be unticked.
      {"HotKey=\r\nSnapRadius=64\r\n",
       "loupe 0 at 8 倍, snap 0 tolerance 32 radius 64, hot key Ctrl+Alt+M greyed none 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.value_or("no file"));
    // Each case gets a program of its own, while the folder is shared by them all.
    NextRun run(backend.folder);
    storeSettings("1,80,0,0,0,1,0,1.00,0,0,0,0,0,1");
    // Lets the case without a file stand anywhere in the list. Removing a file that does not exist
    // only returns false, so the first round passes too.
    std::filesystem::remove(Utf8Path(backend.folder + "\\Options.ini"));
    if (c.file) std::ofstream(Utf8Path(backend.folder + "\\Options.ini"), std::ios::binary) << *c.file;
    StartProgram(run.app);
    run.backend.popupChoices = {"mnuOptions"};
    run.app.frmMain.onTrayMessage(516, ui::kRightButton);
    run.app.frmMain.onTrayMessage(517, 0);
    ASSERT_TRUE(run.app.frmOptions.visible());
    EXPECT_EQ(run.app.frmOptions.caption(), "Zelkora オプション");
    EXPECT_EQ(Describe(run.app.frmOptions), c.shown);
    EXPECT_TRUE(run.app.frmOptions.topmost()) << "above the top-most main window and overlay";
    // Closed here so that the main window's button opens it afresh from the options; a window
    // still open would merely come to the front.
    run.app.frmOptions.cmdCancel.click();

    run.app.frmMain.onTrayMessage(513, ui::kLeftButton);
    run.app.frmMain.cmdOptions.click();
    ASSERT_TRUE(run.app.frmOptions.visible());
    EXPECT_EQ(Describe(run.app.frmOptions), c.shown);
    // Ends this run before the next case starts. closing is already 1, as a confirmed quit leaves
    // it, and no answer is queued on this path.
    run.app.appState.closing = 1;
    run.app.frmMain.unload(ui::CloseReason::Code);
  }
}

TEST_F(OptionsWindow, TheTrayMenuOffersItBeforeTheSeparatorAndTheMainWindowBesideItsControls) {
  start();
  const auto& tray = app.frmMnu.mnuMenu2.children();
  ASSERT_GE(tray.size(), 3u);
  // Counted from the end: exactly two entries follow the item. The size check above has to be
  // fatal, because size() is unsigned and size() - 3 would wrap round on a shorter menu.
  EXPECT_EQ(tray[tray.size() - 3].get(), &app.frmMnu.mnuOptions);
  EXPECT_EQ(app.frmMnu.mnuOptions.caption(), "オプション...");
  const FrmMain& f = app.frmMain;
  const ui::Button& button = f.cmdOptions;
  EXPECT_EQ(button.caption(), "オプション(&O)...");
  // On no other control of the window, and within its right margin.
  for (const ui::Control* c : f.controls()) {
    // Only visible controls placed directly on the form are compared; those inside a container and
    // the timers are passed over.
    if (c == &button || c->container() || !c->visible() || c->kind() == ui::ControlKind::Timer) continue;
    SCOPED_TRACE(c->name());
    // Two rectangles are apart if one ends at or before the start of the other on either axis.
    // With <=, controls that merely touch count as apart.
    const bool apart = c->left() + c->width() <= button.left() ||
                       button.left() + button.width() <= c->left() ||
                       c->top() + c->height() <= button.top() || button.top() + button.height() <= c->top();
    EXPECT_TRUE(apart);
  }
  EXPECT_EQ(button.left() + button.width(), f.Command1.left() + f.Command1.width());
}

// White, with a black rectangle from x 300 to 499: an edge 15 pixels right
// of x 285, beyond the default radius of 8.
Picture EdgeAt300() {
  // The rectangle spans y 200 to 299, so a click at y 250 is 50 pixels from its top and bottom
  // edges, and only the left edge can come within a radius of 20.
  Picture p = Picture::Filled(1920, 1080, PixelOfRgb(255, 255, 255));
  for (int y = 200; y < 300; ++y)
    for (int x = 300; x < 500; ++x) p.set(x, y, PixelOfRgb(0, 0, 0));
  return p;
}

TEST_F(OptionsWindow, OkAppliesEverySettingAtOnceAndTheOpenOverlayFollows) {
  start();
  // Set before the overlay opens, since the overlay works on the picture taken at that moment.
  backend.screenPicture = EdgeAt300();
  OpenOverlay(app);
  ASSERT_FALSE(app.frmLoupe.loaded());
  openFromTray();
  FrmOptions& f = window();
  f.hkyHotKey.setHotKey(kCtrlAltK);
  f.chkLoupe.setValue(1);
  // The index counts from 0; entry 4 is the zoom of 32 expected below.
  f.cboZoom.setListIndex(4);
  f.chkSnap.setValue(1);
  f.txtTolerance.setText("100");
  f.txtRadius.setText("20");
  ok();

  EXPECT_FALSE(f.loaded()) << "OK closes the window";
  EXPECT_TRUE(messages().empty());
  // Starts from the defaults and names only what was changed, so the comparison also fails if OK
  // disturbs an option that was not touched.
  Options expected;
  expected.loupeShown = true;
  expected.loupeZoom = 32;
  expected.snapToEdges = true;
  expected.snapTolerance = 100;
  expected.snapRadius = 20;
  expected.hotKey = kCtrlAltK;
  EXPECT_EQ(app.options, expected);

  ASSERT_TRUE(app.frmLoupe.visible()) << "the loupe shows as Z shows it";
  EXPECT_EQ(app.frmLoupe.picView.view().cellSize, 32);
  // A click 15 pixels short of the edge snaps within the new radius.
  backend.cursor = {285, 250};
  backend.mouseDown(app.frmScale, ui::kLeftButton, PixelPoint{285, 250});
  // Markers are kept in twips, 15 to the pixel. The click at x 285 moves to the edge at 300,
  // giving 4500, and y stays at 250, giving 3750. The distance of 15 is beyond the default radius
  // of 8 but inside the new 20, so the snap proves the open overlay uses the new value.
  EXPECT_EQ(DescribeMarker(app.frmScale, 0), MarkerAt(300 * 15.0f, 250 * 15.0f, kSelectionColour));
  backend.popupChoices = {""};
  backend.mouseDown(app.frmScale, ui::kRightButton, PixelPoint{800, 600});
  EXPECT_TRUE(app.frmMnu.mnuLoupe.checked());
  EXPECT_TRUE(app.frmMnu.mnuSnap.checked());

  EXPECT_EQ(held(), std::vector<HotKey>{kCtrlAltK}) << "the old combination is given back";
  EXPECT_EQ(app.frmMain.Command2.toolTip(), std::string(kStartTip) + "（Ctrl+Alt+K）");
  // A combination that is not held reports false. The overlay is still open here, which the next
  // press needs in order to close it.
  EXPECT_FALSE(backend.pressHotKey(kCtrlAltM));
  ASSERT_TRUE(backend.pressHotKey(kCtrlAltK));
  EXPECT_FALSE(app.frmScale.loaded()) << "the new one closes the overlay";

  quit();
  // With no file to start from, the quit also writes the options left at their defaults, such as
  // GapTrace=0.
  EXPECT_EQ(storedOptions(),
            "LoupeShown=1\r\nLoupeZoom=32\r\nSnapToEdges=1\r\nSnapTolerance=100\r\nSnapRadius=20\r\n"
            "HotKey=Ctrl+Alt+K\r\nLiveReadout=0\r\nDragToMeasure=0\r\nGapTrace=0\r\nScreens=primary\r\n"
            "LogicalPixels=0\r\nCopyFormat=\r\nCopyFormatRect=\r\n");
}

// The window is modeless: the overlay's keys work while it stands open.
TEST_F(OptionsWindow, OkTakesOnlyWhatWasChangedInItAndKeepsWhatKeysChangedMeanwhile) {
  start();
  backend.screenPicture = EdgeAt300();
  OpenOverlay(app);
  openFromTray();
  app.frmScale.onKeyDown(0x53, 0);  // S
  app.frmScale.onKeyDown(0x5A, 0);  // Z
  ASSERT_TRUE(app.options.snapToEdges);
  ASSERT_TRUE(app.options.loupeShown);
  // The check boxes were filled before the keys were pressed, so they still show snap and loupe as
  // off while the options now have them on. If OK copied every control, it would switch both off
  // again; it has to take only the controls that were changed since the window opened.
  window().txtTolerance.setText("100");
  ok();
  EXPECT_TRUE(app.options.snapToEdges);
  EXPECT_TRUE(app.options.loupeShown);
  EXPECT_TRUE(app.frmLoupe.visible());
  EXPECT_EQ(app.options.snapTolerance, 100);
}

TEST_F(OptionsWindow, TurningTheLoupeOffHidesItOverTheOpenOverlay) {
  start("LoupeShown=1\r\n");
  backend.screenPicture = EdgeAt300();
  OpenOverlay(app);
  ASSERT_TRUE(app.frmLoupe.visible());
  openFromTray();
  window().chkLoupe.setValue(0);
  ok();
  EXPECT_FALSE(app.options.loupeShown);
  // Either outcome is accepted: the loupe unloaded, or still loaded but hidden.
  EXPECT_FALSE(app.frmLoupe.loaded() && app.frmLoupe.visible());
}

TEST_F(OptionsWindow, CancelEscAndTheCloseBoxChangeNothing) {
  struct Case {
    const char* how;
    void (*close)(FrmOptions&);
  };
  const Case cases[] = {
      {"キャンセル", [](FrmOptions& f) { f.cmdCancel.click(); }},
      {"Esc", [](FrmOptions& f) { ui::PressDialogKey(f, ui::DialogKey::Escape); }},
      {"the close box", [](FrmOptions& f) { f.nativeCloseRequested(ui::CloseReason::UserCloseBox); }},
  };
  start(kStoredOptions);
  // One copy serves all three rounds, because no round may change the options.
  const Options before = app.options;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    openFromTray();
    FrmOptions& f = window();
    f.chkNoHotKey.setValue(1);
    f.chkLoupe.setValue(0);
    f.txtTolerance.setText("7");
    // Pressed after the edits so that Cancel, Esc and the close box must also throw away the
    // filled-in defaults.
    f.cmdDefaults.click();
    c.close(f);
    EXPECT_FALSE(f.loaded());
    EXPECT_EQ(app.options, before);
    // This is the Ctrl+Shift+F9 of kStoredOptions: ticking "none" and then closing without OK must
    // not release it.
    EXPECT_EQ(held(), (std::vector<HotKey>{HotKey{kHotKeyCtrl | kHotKeyShift, 0x78}}));
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(OptionsWindow, DefaultsFillTheControlsAndOnlyOkTakesThem) {
  start(kStoredOptions);
  openFromTray();
  window().cmdDefaults.click();
  // The window opened with the stored values, none of which is a default, so this match shows that
  // the button reset each control described.
  EXPECT_EQ(Describe(window()), kDefaultsShown);
  EXPECT_EQ(app.options.snapTolerance, 40) << "not taken yet";
  ok();
  EXPECT_EQ(app.options, Options{});
  EXPECT_EQ(held(), std::vector<HotKey>{kCtrlAltM});
}

TEST_F(OptionsWindow, DefaultsAfterNoneGiveTheHotKeyBack) {
  start("HotKey=\r\n");
  openFromTray();
  // The field starts out greyed because the file says none. The defaults must untick "none" and
  // enable the field as well, or OK would leave the program without a hot key.
  window().cmdDefaults.click();
  EXPECT_TRUE(window().hkyHotKey.enabled());
  ok();
  EXPECT_EQ(held(), std::vector<HotKey>{kCtrlAltM});
  EXPECT_EQ(app.frmMain.Command2.toolTip(), std::string(kStartTip) + "（Ctrl+Alt+M）");
}

// The entries are kept as text, just as they would be typed, so that blanks, signs and words can
// be tried too.
struct NumberCase {
  const char* tolerance;
  const char* radius;
  // nullptr: taken.
  const char* refusal;
};

TEST_F(OptionsWindow, ANumberOutOfItsRangeOrNoNumberIsRefusedAndNothingIsTaken) {
  const char* tolerance = "「エッジとみなす色の差」には 0 から 255 までの整数を入力してください。";
  const char* radius = "「エッジを探す範囲」には 1 から 64 までの整数を入力してください。";
  // Both ends of each range are taken, and the values one step outside are refused: -1 and 256 for
  // the tolerance, 0 and 65 for the radius. Blanks around a number and leading zeros are accepted.
  // 99999999999 does not fit a 32-bit int and must be refused like any other number out of range.
  // In the last case both fields are wrong, yet only one message appears.
  const NumberCase cases[] = {
      {"0", "1", nullptr},      {"255", "64", nullptr},
      {" 12 ", "008", nullptr}, {"256", "8", tolerance},
      {"-1", "8", tolerance},   {"", "8", tolerance},
      {"3.5", "8", tolerance},  {"99999999999", "8", tolerance},
      {"32", "0", radius},      {"32", "65", radius},
      {"32", "八", radius},     {"300", "0", tolerance},  // the first field's refusal comes first
  };
  start();
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(std::string(c.tolerance) + " / " + c.radius);
    backend.messages.clear();
    // Copied anew in each round, because the accepted cases change the options for those that
    // follow.
    const Options before = app.options;
    openFromTray();
    FrmOptions& f = window();
    // Flipped and not set to a fixed value, so it is a real change whatever the accepted cases
    // left behind. A refusal then has a valid loupe change and a valid hot key to hold back.
    f.chkLoupe.setValue(f.chkLoupe.value() == 1 ? 0 : 1);
    f.hkyHotKey.setHotKey(kCtrlAltJ);
    f.txtTolerance.setText(c.tolerance);
    f.txtRadius.setText(c.radius);
    ok();
    if (c.refusal) {
      EXPECT_EQ(messages(), std::vector<std::string>{c.refusal});
      EXPECT_EQ(backend.messages[0].icon, MessageIcon::Information);
      EXPECT_TRUE(shown()) << "left open to correct the entry";
      EXPECT_EQ(app.options, before) << "none of the other settings is taken either";
      EXPECT_EQ(held(), std::vector<HotKey>{kCtrlAltM});
      // The refused window is still open; without this the next round would be handed the same
      // one, with the bad entries in it.
      f.cmdCancel.click();
    } else {
      EXPECT_TRUE(messages().empty());
      EXPECT_FALSE(shown());
      // stoi skips leading blanks, stops at the trailing one and reads decimal, so " 12 " gives 12
      // and "008" gives 8.
      EXPECT_EQ(app.options.snapTolerance, std::stoi(c.tolerance));
      EXPECT_EQ(app.options.snapRadius, std::stoi(c.radius));
      // Back to Ctrl+Alt+M for the next case.
      openFromTray();
      window().hkyHotKey.setHotKey(kCtrlAltM);
      ok();
    }
  }
}

struct HotKeyCase {
  HotKey pressed;
  const char* refusal;
};

TEST_F(OptionsWindow, ACombinationThatCannotBeAHotKeyOrThatAnotherProgramHoldsIsRefusedAndTheOldOneStays) {
  constexpr const char* kCannot =
      "この組み合わせはホットキーにできません。文字、数字、矢印などのキーは Ctrl か Alt "
      "と一緒に押してください。";
  // The first combination is valid but taken. Shift+A and A alone lack Ctrl or Alt, which a letter
  // needs. The last has Ctrl, but could not be written to Options.ini.
  const HotKeyCase cases[] = {
      {kCtrlAltK,
       "ホットキー Ctrl+Alt+K は他のプログラムが使っているため使えません。別の組み合わせを選んでください。"},
      {HotKey{kHotKeyShift, 'A'}, kCannot},
      {HotKey{0, 'A'}, kCannot},
      {HotKey{kHotKeyCtrl, 0xBA}, kCannot},  // a key Options.ini has no name for
  };
  // Set before the start, so that the program finds K occupied from the beginning; the default M
  // stays free and is held.
  backend.takenHotKeys = {kCtrlAltK};
  start();
  for (const HotKeyCase& c : cases) {
    SCOPED_TRACE(HotKeyText(c.pressed));
    backend.messages.clear();
    openFromTray();
    window().hkyHotKey.setHotKey(c.pressed);
    // A valid change beside the refused one. The options must still equal the defaults afterwards,
    // so the hot key has to be settled before any other setting is stored.
    window().txtTolerance.setText("50");
    ok();
    EXPECT_EQ(messages(), std::vector<std::string>{c.refusal});
    EXPECT_TRUE(shown());
    EXPECT_EQ(app.options, Options{});
    EXPECT_EQ(held(), std::vector<HotKey>{kCtrlAltM});
    EXPECT_EQ(app.frmMain.Command2.toolTip(), std::string(kStartTip) + "（Ctrl+Alt+M）");
    window().cmdCancel.click();
  }
  // No overlay is open at this point, so the press opens one; with an overlay open the same key
  // would close it.
  ASSERT_TRUE(backend.pressHotKey(kCtrlAltM));
  EXPECT_TRUE(app.frmScale.loaded()) << "the old combination still works";

  openFromTray();
  window().hkyHotKey.setHotKey(kCtrlAltJ);
  ok();
  EXPECT_FALSE(shown());
  EXPECT_EQ(held(), std::vector<HotKey>{kCtrlAltJ});
}

TEST_F(OptionsWindow, AHotKeyTakenAtStartAndLeftAsItIsHoldsUpNoOtherSetting) {
  backend.takenHotKeys = {kCtrlAltM};
  start();
  ASSERT_TRUE(held().empty());
  openFromTray();
  // Only the tolerance changes. OK must not try the unchanged Ctrl+Alt+M again, because that would
  // fail, bring up a message and keep the window open.
  window().txtTolerance.setText("50");
  ok();
  EXPECT_FALSE(shown());
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(app.options.snapTolerance, 50);

  // Choosing a free combination works even though there is no old one to give back.
  openFromTray();
  window().hkyHotKey.setHotKey(kCtrlAltJ);
  ok();
  EXPECT_EQ(held(), std::vector<HotKey>{kCtrlAltJ});
}

TEST_F(OptionsWindow, NoneLetsTheHotKeyGoAndAnEmptiedFieldIsNoneToo) {
  start();
  openFromTray();
  window().chkNoHotKey.setValue(1);
  EXPECT_FALSE(window().hkyHotKey.enabled());
  ok();
  EXPECT_TRUE(held().empty());
  EXPECT_EQ(app.options.hotKey, std::nullopt);
  EXPECT_EQ(app.frmMain.Command2.toolTip(), kStartTip);
  EXPECT_FALSE(backend.pressHotKey(kCtrlAltM));

  openFromTray();
  // The options hold no hot key now, but the greyed field kept the default ready, so unticking
  // "none" and pressing OK brings back Ctrl+Alt+M.
  window().chkNoHotKey.setValue(0);
  EXPECT_TRUE(window().hkyHotKey.enabled());
  ok();
  EXPECT_EQ(held(), std::vector<HotKey>{kCtrlAltM});

  openFromTray();
  // "None" stays unticked here: an empty field alone has the same effect as the tick.
  window().hkyHotKey.setHotKey(std::nullopt);
  ok();
  EXPECT_TRUE(held().empty());
  EXPECT_EQ(app.options.hotKey, std::nullopt);
}

TEST_F(OptionsWindow, OpeningItAgainBringsTheOpenOneToTheFrontAsTheUserLeftIt) {
  start();
  openFromTray();
  window().txtTolerance.setText("77");
  // Cleared so that only the second request to open is recorded.
  backend.broughtToFront.clear();
  app.frmMain.onTrayMessage(513, ui::kLeftButton);
  app.frmMain.cmdOptions.click();
  EXPECT_EQ(backend.broughtToFront, std::vector<std::string>{"frmOptions"});
  EXPECT_EQ(window().txtTolerance.text(), "77");
  // A count of 1 shows that the same window was reused and not closed and built again, which would
  // have lost the 77.
  EXPECT_EQ(backend.record(window()).created, 1);
}

TEST_F(OptionsWindow, AFileValueThatNamesNoCombinationIsKeptUntilAnotherHotKeyIsSet) {
  start("HotKey=Ctrl+Alt+Nope\r\n");
  openFromTray();
  window().txtRadius.setText("9");
  ok();
  // The unreadable text is kept word for word, so an OK that only changes the radius does not
  // discard what the user wrote in the file.
  EXPECT_EQ(app.options.hotKeyUnread, "Ctrl+Alt+Nope");
  openFromTray();
  window().hkyHotKey.setHotKey(kCtrlAltJ);
  ok();
  // Choosing a combination replaces the kept text; from here on only hotKey counts.
  EXPECT_EQ(app.options.hotKeyUnread, std::nullopt);
  EXPECT_EQ(app.options.hotKey, kCtrlAltJ);
}

TEST_F(OptionsWindow, AQuitWithTheWindowOpenClosesItAndTakesNothing) {
  start();
  openFromTray();
  window().txtTolerance.setText("99");
  quit();
  // The splash has to run to its end before the loaded windows are counted.
  runSplashToItsEnd();
  EXPECT_EQ(app.appState.closing, 1);
  EXPECT_FALSE(window().loaded());
  EXPECT_EQ(desktop.loadedCount(), 0) << "nothing keeps the program alive";
  // The 99 was never confirmed, so no option changed and the quit leaves no file behind.
  EXPECT_EQ(storedOptions(), std::nullopt);
}

// The live measuring aids: a check box each, shown as the options stand,
// taken by OK with the open overlay following, cleared by the defaults.
TEST_F(OptionsWindow, TheLiveAidsHaveACheckBoxEachThatOkTakesAndTheOpenOverlayFollows) {
  start("GapTrace=1\r\nDragToMeasure=1\r\n");
  backend.screenPicture = EdgeAt300();
  // Set before the overlay opens, because the gap row is expected to be visible right away. The
  // point lies in the white, 50 pixels left of the black rectangle.
  backend.cursor = {250, 250};
  OpenOverlay(app);
  ASSERT_TRUE(app.frmScale.lnGapRow.visible());
  openFromTray();
  FrmOptions& f = window();
  EXPECT_EQ(f.fraLive.caption(), "計測の補助");
  EXPECT_EQ(f.chkLiveReadout.caption(), "計測値を表示(&L)");
  EXPECT_EQ(f.chkDragToMeasure.caption(), "ドラッグで計測(&E)");
  EXPECT_EQ(f.chkGapTrace.caption(), "間隔を計測(&G)");
  // The extra brackets are needed because the preprocessor would otherwise split the macro's
  // arguments at the commas inside the braces.
  EXPECT_EQ((std::vector<int>{f.chkLiveReadout.value(), f.chkDragToMeasure.value(), f.chkGapTrace.value()}),
            (std::vector<int>{0, 1, 1}));

  f.chkLiveReadout.setValue(1);
  f.chkGapTrace.setValue(0);
  ok();
  EXPECT_TRUE(app.options.liveReadout);
  // This box was not touched and keeps the value from the file, while its two neighbours change.
  EXPECT_TRUE(app.options.dragToMeasure);
  EXPECT_FALSE(app.options.gapTrace);
  EXPECT_FALSE(app.frmScale.lnGapRow.visible()) << "the open overlay follows";
  EXPECT_TRUE(app.frmScale.tmrLive.running()) << "for the readout";

  openFromTray();
  window().cmdDefaults.click();
  EXPECT_EQ((std::vector<int>{f.chkLiveReadout.value(), f.chkDragToMeasure.value(), f.chkGapTrace.value()}),
            (std::vector<int>{0, 0, 0}));
  ok();
  EXPECT_EQ(app.options, Options{});
  // With the three aids off, the timer must stop as well and not go on ticking under the open
  // overlay.
  EXPECT_FALSE(app.frmScale.tmrLive.running());
}

TEST_F(OptionsWindow, TheScreensAreThreeOptionButtonsInAGroupThatOkTakesAndTheQuitWrites) {
  start("Screens=pointer\r\n");
  openFromTray();
  FrmOptions& f = window();
  EXPECT_EQ(f.fraScreens.caption(), "表示する画面");
  // Same order as the captions and values expected below, so {false, true, false} means the
  // pointer's screen.
  const ui::OptionButton* buttons[] = {&f.optScreensPrimary, &f.optScreensPointer, &f.optScreensAll};
  std::vector<std::string> captions;
  std::vector<bool> values;
  for (const ui::OptionButton* b : buttons) {
    captions.push_back(b->caption());
    values.push_back(b->value());
    EXPECT_EQ(b->container(), &f.fraScreens) << "one group, one tab stop";
  }
  EXPECT_EQ(captions,
            (std::vector<std::string>{"メイン画面のみ(&M)", "ポインターのある画面(&P)", "すべての画面(&A)"}));
  EXPECT_EQ(values, (std::vector<bool>{false, true, false}));

  f.optScreensAll.setValue(true);
  ok();
  EXPECT_EQ(app.options.screens, ScreenChoice::All);
  openFromTray();
  EXPECT_TRUE(window().optScreensAll.value());
  window().cmdDefaults.click();
  // Choosing one button of the group clears the other, so the pair is checked in both directions.
  EXPECT_TRUE(window().optScreensPrimary.value());
  EXPECT_FALSE(window().optScreensAll.value());
  window().cmdCancel.click();
  EXPECT_EQ(app.options.screens, ScreenChoice::All) << "only OK takes the defaults";

  quit();
  // Only the line already in the file is brought up to date. The other options are at their
  // defaults and are not added, unlike the full list written when there was no file.
  EXPECT_EQ(storedOptions(), "Screens=all\r\n");
}

TEST_F(OptionsWindow, AnotherChoiceOfScreensMovesTheOpenOverlayAtOnceAndOtherOptionsLeaveItBe) {
  // The second monitor starts at x 1920, where the first ends, and is 1280 pixels wide, so
  // together they reach to x 3200.
  backend.monitorList = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96, true},
                         {{1920, 0, 3200, 1024}, {1920, 0, 3200, 1024}, 96, false}};
  start();
  backend.screenPicture = Picture::Filled(1920, 1080, 0xFFFFFF);
  OpenOverlay(app);
  ASSERT_EQ(app.overlayScreens.covered, (std::vector<PixelRect>{{0, 0, 1920, 1080}}));
  // The baseline: a higher count later means that the screen was captured again.
  const std::size_t takenAtOpening = backend.picturesTaken.size();

  openFromTray();
  window().chkSnap.setValue(1);
  ok();
  EXPECT_EQ(backend.picturesTaken.size(), takenAtOpening) << "no new picture for another option";

  openFromTray();
  window().optScreensAll.setValue(true);
  ok();
  EXPECT_EQ(app.overlayScreens.covered, (std::vector<PixelRect>{{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}}));
  // The width now covers both monitors: 3200 pixels at 15 twips each, which is 48000.
  EXPECT_EQ(app.frmScale.width(), PixelsToTwips(3200, 15.0));
  EXPECT_GT(backend.picturesTaken.size(), takenAtOpening) << "a new picture of what it covers now";
}

}  // namespace
}  // namespace zk
