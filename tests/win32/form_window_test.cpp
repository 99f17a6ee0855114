#include <vector>

#include "app/wiring.h"
#include "import_slot.h"
#include "platform/line_damage.h"
#include "platform/ui/controls.h"
#include "program/app.h"
#include "program/markers.h"
#include "win32_fixture.h"

namespace zk::win32 {
namespace {

class OverlayLikeForm : public ui::Form {
 public:
  explicit OverlayLikeForm(ui::Desktop& d)
      : ui::Form(d, "frmOverlay"), lx(*this, "lx", 0), ly(*this, "ly", 0), lblClose(*this, "lblClose") {
    borderStyle = ui::BorderStyle::None;
    move(0, 0, 9000, 6000);
    lblClose.move(6000, 300, 600, 300);
    lblClose.setCaption("×");
    finishDesign();
  }
  ui::Line lx;
  ui::Line ly;
  ui::Label lblClose;
};

void PlaceCross(OverlayLikeForm& f, float x, float y) {
  f.lx.setX1(x - 300);
  f.lx.setX2(x + 300);
  f.lx.setY1(y);
  f.lx.setY2(y);
  f.ly.setY1(y - 300);
  f.ly.setY2(y + 300);
  f.ly.setX1(x);
  f.ly.setX2(x);
}

// A loaded overlay, hidden: what needs no screen.
struct LoadedOverlay : Win32Desktop {
  OverlayLikeForm form{desktop};
  HWND hwnd = nullptr;

  void SetUp() override {
    form.load();
    hwnd = HandleOf(form);
    ASSERT_TRUE(hwnd);
  }
  ~LoadedOverlay() override { form.unload(); }
};

// The overlay on screen, with nothing left to paint.
struct OverlayWindow : LoadedOverlay {
  void SetUp() override {
    LoadedOverlay::SetUp();
    // Shown without activation: Wine without a window manager spends two
    // seconds unmapping a window that was activated.
    ShowWindow(hwnd, SW_SHOWNA);
    PlaceCross(form, 3000, 1500);
    settle();
    ValidateRect(hwnd, nullptr);
  }

  bool flushPending() {
    MSG msg;
    return PeekMessageW(&msg, hwnd, kFlushLineDamage, kFlushLineDamage, PM_NOREMOVE);
  }
  // Runs the posted flush, and nothing else: no paint validates the region.
  void runFlush() {
    MSG msg;
    while (PeekMessageW(&msg, hwnd, kFlushLineDamage, kFlushLineDamage, PM_REMOVE)) DispatchMessageW(&msg);
  }
  HRGN updateRegion() {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(hwnd, region, FALSE);
    return region;
  }
  HRGN regionOf(const std::vector<PixelRect>& rects) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    for (const PixelRect& r : rects) {
      HRGN part = CreateRectRgn(r.left, r.top, r.right, r.bottom);
      CombineRgn(region, region, part, RGN_OR);
      DeleteObject(part);
    }
    return region;
  }
  PixelRect strip(const LineGeometry& g) {
    return LineStrip(g, backend.twipsPerPixelX(), backend.twipsPerPixelY());
  }
};

TEST_F(OverlayWindow, AMovedMarkerRepaintsJustTheStripsItLeftAndNowCovers) {
  const LineGeometry oldH = GeometryOf(form.lx), oldV = GeometryOf(form.ly);
  PlaceCross(form, 4500, 3000);  // eight property writes
  ASSERT_TRUE(flushPending());
  runFlush();

  HRGN expected =
      regionOf({strip(oldH), strip(oldV), strip(GeometryOf(form.lx)), strip(GeometryOf(form.ly))});
  HRGN actual = updateRegion();
  EXPECT_TRUE(EqualRgn(actual, expected));
  EXPECT_FALSE(PtInRegion(actual, 250, 50)) << "the space between the strips stays";
  DeleteObject(expected);
  DeleteObject(actual);
}

TEST_F(OverlayWindow, TheLinesAnEventMovedAreRepaintedWhenItsMessageReturns) {
  const LineGeometry oldH = GeometryOf(form.lx), oldV = GeometryOf(form.ly);
  form.onMouseDown = [&](const ui::MouseEvent&) { PlaceCross(form, 4500, 3000); };
  SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 20));

  HRGN expected =
      regionOf({strip(oldH), strip(oldV), strip(GeometryOf(form.lx)), strip(GeometryOf(form.ly))});
  HRGN actual = updateRegion();
  EXPECT_TRUE(EqualRgn(actual, expected)) << "invalidated by the time the event is over";
  EXPECT_FALSE(flushPending()) << "no message of its own follows";
  DeleteObject(expected);
  DeleteObject(actual);
}

TEST_F(OverlayWindow, WritingTheValuesALineAlreadyHasRepaintsNothing) {
  PlaceCross(form, 3000, 1500);
  form.lx.setBorderWidth(form.lx.borderWidth());
  EXPECT_FALSE(flushPending());
  // A change undone within the same event costs nothing either.
  form.lx.setX1(0);
  form.lx.setX1(2700);
  runFlush();
  RECT r{};
  EXPECT_FALSE(GetUpdateRect(hwnd, &r, FALSE));
}

TEST_F(OverlayWindow, ALabelChangeRepaintsTheLabelOnly) {
  form.lblClose.setBackColor(0xFF80FF);
  RECT r{};
  ASSERT_TRUE(GetUpdateRect(hwnd, &r, FALSE));
  const double tx = backend.twipsPerPixelX(), ty = backend.twipsPerPixelY();
  EXPECT_EQ(r.left, TwipsToPixels(6000, tx));
  EXPECT_EQ(r.top, TwipsToPixels(300, ty));
  EXPECT_EQ(r.right, TwipsToPixels(6000, tx) + TwipsToPixels(600, tx));
  EXPECT_EQ(r.bottom, TwipsToPixels(300, ty) + TwipsToPixels(300, ty));
}

TEST_F(LoadedOverlay, TranslucencyMakesTheExtendedStyleExactlyLayeredAndKeepsTheFormOffTheTaskbar) {
  form.setTopmostPixels(0, 0, 300, 200);
  form.makeLayered(80);
  EXPECT_EQ(GetWindowLongW(hwnd, GWL_EXSTYLE) & ~WS_EX_TOPMOST, WS_EX_LAYERED);
  EXPECT_TRUE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(hwnd, nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 80);
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));
  EXPECT_NE(GetWindow(hwnd, GW_OWNER), nullptr) << "an owned window has no taskbar button";
  RECT r{};
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(r.right - r.left, 300);
  EXPECT_EQ(r.bottom - r.top, 200);
}

TEST_F(LoadedOverlay, MouseInputReachesTheFormOrTheLabelUnderIt) {
  struct Down {
    int button, shift;
    float x, y;
  };
  std::vector<Down> formDowns, labelDowns;
  int labelClicks = 0;
  form.onMouseDown = [&](const ui::MouseEvent& e) { formDowns.push_back({e.button, e.shift, e.x, e.y}); };
  form.lblClose.onMouseDown = [&](const ui::MouseEvent& e) {
    labelDowns.push_back({e.button, e.shift, e.x, e.y});
  };
  form.lblClose.onClick = [&] { ++labelClicks; };
  const double tx = backend.twipsPerPixelX(), ty = backend.twipsPerPixelY();

  SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 20));
  SendMessageW(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(31, 21));
  SendMessageW(hwnd, WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(32, 22));
  ASSERT_EQ(formDowns.size(), 3u);
  EXPECT_EQ(formDowns[0].button, ui::kLeftButton);
  EXPECT_EQ(formDowns[1].button, ui::kRightButton);
  EXPECT_EQ(formDowns[2].button, ui::kMiddleButton);
  EXPECT_FLOAT_EQ(formDowns[0].x, PixelsToTwips(30, tx));
  EXPECT_FLOAT_EQ(formDowns[0].y, PixelsToTwips(20, ty));

  const int lx = TwipsToPixels(6000, tx) + 2, ly = TwipsToPixels(300, ty) + 2;
  SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(lx, ly));
  ASSERT_EQ(labelDowns.size(), 1u);
  EXPECT_EQ(formDowns.size(), 3u) << "the label takes its own press";
  EXPECT_FLOAT_EQ(labelDowns[0].x, PixelsToTwips(lx, tx) - 6000);
  EXPECT_EQ(labelClicks, 0) << "Click comes with the release";
  SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(lx, ly));
  EXPECT_EQ(labelClicks, 1);
  // Pressed on the label, released elsewhere: no click.
  SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(lx, ly));
  SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(labelClicks, 1);
}

// The keyboard as a mouse move finds it, and the keys it was asked about.
struct KeyboardSeen {
  bool altHeld = false;
  std::vector<int> asked;
};
KeyboardSeen* g_keyboard = nullptr;

SHORT WINAPI FakeGetKeyState(int key) {
  g_keyboard->asked.push_back(key);
  return key == VK_MENU && g_keyboard->altHeld ? static_cast<SHORT>(0x8000) : 0;
}

TEST_F(LoadedOverlay, AMouseMoveTakesShiftAndCtrlFromItsMessageAndAsksTheKeyboardOnlyForAlt) {
  std::vector<int> shifts;
  form.onMouseMove = [&](const ui::MouseEvent& e) { shifts.push_back(e.shift); };
  KeyboardSeen keyboard;
  g_keyboard = &keyboard;
  ImportHook<SHORT(WINAPI*)(int)> hook("user32.dll", "GetKeyState", &FakeGetKeyState);
  ASSERT_TRUE(hook.active()) << "GetKeyState is no import of this program";
  struct Case {
    WPARAM keys;
    bool alt;
    int shift;  // 1 Shift, 2 Ctrl, 4 Alt
  };
  for (const Case& c : {Case{0, false, 0}, Case{MK_SHIFT, false, 1}, Case{MK_CONTROL | MK_LBUTTON, false, 2},
                        Case{MK_SHIFT | MK_CONTROL, true, 7}, Case{MK_RBUTTON, true, 4}}) {
    SCOPED_TRACE(c.shift);
    keyboard = KeyboardSeen{c.alt, {}};
    shifts.clear();
    SendMessageW(hwnd, WM_MOUSEMOVE, c.keys, MAKELPARAM(30, 20));
    EXPECT_EQ(shifts, std::vector<int>{c.shift});
    EXPECT_EQ(keyboard.asked, std::vector<int>{VK_MENU});
  }
  g_keyboard = nullptr;
}

TEST_F(LoadedOverlay, KeysAndCloseRequestsReachTheModelWithTheirReasons) {
  std::vector<int> keys;
  std::vector<ui::CloseReason> reasons;
  form.onKeyDown = [&](int key, int) { keys.push_back(key); };
  form.onQueryUnload = [&](bool&, ui::CloseReason r) { reasons.push_back(r); };
  SendMessageW(hwnd, WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(keys, std::vector<int>{VK_LEFT});

  form.canCancelClose = true;
  form.onQueryUnload = [&](bool& cancel, ui::CloseReason r) {
    reasons.push_back(r);
    cancel = r == ui::CloseReason::UserCloseBox;
  };
  SendMessageW(hwnd, WM_CLOSE, 0, 0);
  EXPECT_TRUE(form.loaded()) << "the close was refused";
  EXPECT_TRUE(IsWindow(hwnd));
  EXPECT_TRUE(SendMessageW(hwnd, WM_QUERYENDSESSION, 0, 0));
  SendMessageW(hwnd, WM_ENDSESSION, TRUE, 0);
  EXPECT_EQ(reasons,
            (std::vector<ui::CloseReason>{ui::CloseReason::UserCloseBox, ui::CloseReason::SessionEnding}));
  EXPECT_FALSE(form.loaded());
  EXPECT_FALSE(IsWindow(hwnd));
}

// The program's own overlay, loaded but not shown: its clicks come as
// queued button messages.
struct ProgramOverlay : Win32Desktop {
  App app{desktop};
  HWND hwnd = nullptr;

  void SetUp() override {
    WireProgram(app);
    app.settings.scaleAlpha = 80;
    app.settings.pointWidth = 1;
    app.frmScale.load();
    hwnd = HandleOf(app.frmScale);
    ASSERT_TRUE(hwnd);
  }
  ~ProgramOverlay() override { app.frmScale.unload(); }

  // Moves the pointer and waits until the system reports it there.
  static void movePointer(POINT to) {
    ASSERT_TRUE(SetCursorPos(to.x, to.y));
    POINT now{};
    for (int i = 0; i < 100 && !(GetCursorPos(&now) && now.x == to.x && now.y == to.y); ++i) Sleep(20);
    ASSERT_EQ(now.x, to.x);
    ASSERT_EQ(now.y, to.y);
  }
};

// A program that is busy handles a click after the pointer has moved on;
// the marker goes where the button went down all the same.
TEST_F(ProgramOverlay, AClickHandledLateLandsWhereTheButtonWentDown) {
  const POINT down{200, 100}, later{700, 500};
  movePointer(down);
  // A posted message carries the pointer's place at the time it was posted.
  ASSERT_TRUE(PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y)));
  movePointer(later);
  backend.yield();

  const double tx = backend.twipsPerPixelX(), ty = backend.twipsPerPixelY();
  ASSERT_TRUE(MarkerShown(app.frmScale, 0));
  const TwipPoint p = MarkerPoint(app.frmScale, 0);
  EXPECT_FLOAT_EQ(p.x, static_cast<float>(down.x * tx));
  EXPECT_FLOAT_EQ(p.y, static_cast<float>(down.y * ty));
}

class MainLikeForm : public ui::Form {
 public:
  explicit MainLikeForm(ui::Desktop& d)
      : ui::Form(d, "frmMain"),
        frame(*this, "Frame1"),
        option(*this, "Option1", 0, &frame),
        timer(*this, "Timer1", 10) {
    borderStyle = ui::BorderStyle::FixedSingle;
    minButton = true;
    showInTaskbar = true;
    hasIcon = true;
    move(1500, 1200, 6735, 3720);
    frame.move(120, 120, 1575, 1815);
    option.move(120, 360, 1095, 180);
    finishDesign();
  }
  ui::Frame frame;
  ui::OptionButton option;
  ui::Timer timer;
};

struct MainWindow : Win32Desktop {
  MainLikeForm form{desktop};
  ~MainWindow() override { form.unload(); }
};

TEST_F(MainWindow, ABorderedFormsSizeIsItsClientAreaWithControlsPlacedInIt) {
  form.load();
  HWND hwnd = HandleOf(form);
  const double tx = backend.twipsPerPixelX(), ty = backend.twipsPerPixelY();
  RECT outer{};
  GetWindowRect(hwnd, &outer);
  EXPECT_EQ(outer.left, TwipsToPixels(1500, tx));
  RECT client{};
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.right, TwipsToPixels(6735, tx));
  EXPECT_EQ(client.bottom, TwipsToPixels(3720, ty));
  EXPECT_GT(outer.bottom - outer.top, client.bottom) << "the title bar comes on top";
  const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  EXPECT_TRUE(style & WS_CAPTION);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_EQ(GetWindow(hwnd, GW_OWNER), nullptr);

  showInactive(form);
  RECT option{};
  GetWindowRect(HandleOf(form.option), &option);
  MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&option), 2);
  EXPECT_EQ(option.left, TwipsToPixels(240, tx)) << "frame's left plus the button's";
  EXPECT_EQ(option.top, TwipsToPixels(480, ty));
}

TEST_F(MainWindow, ModelChangesAreNotEchoedBackButTheUsersAreReported) {
  int resizes = 0;
  form.onResize = [&] { ++resizes; };
  form.load();
  HWND hwnd = HandleOf(form);
  form.move(3000, 1500, 6000, 3000);
  settle();
  EXPECT_EQ(resizes, 1) << "the model's own Resize, nothing from WM_SIZE";

  const double tx = backend.twipsPerPixelX(), ty = backend.twipsPerPixelY();
  SetWindowPos(hwnd, nullptr, 50, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(form.left(), PixelsToTwips(50, tx));
  EXPECT_EQ(form.top(), PixelsToTwips(60, ty));
  EXPECT_EQ(resizes, 1) << "a move is no resize";

  // Minimised while hidden, then shown: it appears minimised. (Nothing here
  // activates the window: Wine without a window manager spends two seconds
  // unmapping an activated one.)
  form.setWindowState(ui::WindowState::Minimized);
  form.show();
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_TRUE(IsIconic(hwnd));
  EXPECT_EQ(resizes, 2);
  ShowWindow(hwnd, SW_SHOWNOACTIVATE);  // the user restores it
  EXPECT_EQ(form.windowState(), ui::WindowState::Normal);
  EXPECT_EQ(resizes, 3);
  form.setWindowState(ui::WindowState::Minimized);
  EXPECT_TRUE(IsIconic(hwnd));
  EXPECT_EQ(resizes, 4);
}

TEST_F(MainWindow, ARunningTimerTicksAndAStoppedOneDoesNot) {
  int ticks = 0;
  form.timer.onTimer = [&] { ++ticks; };
  form.load();
  form.timer.setRunning(true);
  for (int i = 0; i < 20 && ticks < 3; ++i) settle();
  EXPECT_GE(ticks, 3);
  form.timer.setRunning(false);
  const int stopped = ticks;
  settle();
  EXPECT_EQ(ticks, stopped);
}

TEST_F(MainWindow, TheLastFormUnloadedEndsTheEventLoop) {
  form.load();
  PostMessageW(HandleOf(form), WM_CLOSE, 0, 0);
  EXPECT_EQ(backend.run(desktop), 0);
  EXPECT_FALSE(form.loaded());
}

}  // namespace
}  // namespace zk::win32
