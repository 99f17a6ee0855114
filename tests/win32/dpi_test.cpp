#include <initializer_list>
#include <map>
#include <vector>

#include "platform/ui/controls.h"
#include "win32_fixture.h"

namespace zk::win32 {
namespace {

class LaidOutForm : public ui::Form {
 public:
  explicit LaidOutForm(ui::Desktop& d)
      : ui::Form(d, "frmLaidOut"),
        frame(*this, "Frame1"),
        option(*this, "Option1", 0, &frame),
        combo(*this, "Combo1"),
        button(*this, "cmdReset"),
        label(*this, "lblHint") {
    borderStyle = ui::BorderStyle::FixedSingle;
    move(1500, 1200, 6735, 3720);
    frame.move(120, 120, 1575, 1815);
    option.move(120, 360, 1095, 180);
    option.setCaption("Twip");
    combo.move(1800, 900, 2640, 300);
    button.move(1800, 2400, 975, 360);
    button.setCaption("リセット");
    button.setToolTip("元に戻します");
    label.move(3000, 240, 1500, 300);
    label.setCaption("ヒント");
    label.setToolTip("説明");
    finishDesign();
  }
  ui::Frame frame;
  ui::OptionButton option;
  ui::ComboBox combo;
  ui::Button button;
  ui::Label label;
};

struct LaidOutWindow : Win32Desktop {
  LaidOutForm form{desktop};
  HWND hwnd = nullptr;
  void SetUp() override {
    form.load();
    hwnd = HandleOf(form);
    ASSERT_TRUE(hwnd);
    // Shown without activation: Wine without a window manager spends two
    // seconds unmapping a window that was activated.
    ShowWindow(hwnd, SW_SHOWNA);
    settle();
  }
  ~LaidOutWindow() override { form.unload(); }

  // What the system sends when the window's screen changes its DPI. The
  // suggested rectangle, half as large again, differs from every right answer.
  void changeDpi(int dpi) {
    RECT suggested{};
    GetWindowRect(hwnd, &suggested);
    suggested.right += (suggested.right - suggested.left) / 2;
    suggested.bottom += (suggested.bottom - suggested.top) / 2;
    SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  }
  RECT clientPlaceOf(HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
};

TEST_F(LaidOutWindow, ADpiChangeRecomputesEveryPixelFromTheFormsTwips) {
  std::map<int, LONG> droppedHeights;
  std::vector<double> oldFactors;  // what the form is told it had
  form.onScreenScaleChanged = [&](double oldX, double) { oldFactors.push_back(oldX); };
  for (const int dpi : {144, 120, 96}) {
    SCOPED_TRACE(dpi);
    ValidateRect(hwnd, nullptr);
    const double before = backend.twipsPerPixelX();
    changeDpi(dpi);
    const double tpp = 1440.0 / dpi;
    ASSERT_FALSE(oldFactors.empty());
    EXPECT_DOUBLE_EQ(oldFactors.back(), before);
    const auto px = [tpp](int twips) { return TwipsToPixels(twips, tpp); };

    EXPECT_DOUBLE_EQ(backend.screen().twipsPerPixelX, tpp);
    EXPECT_DOUBLE_EQ(backend.screen().twipsPerPixelY, tpp);
    RECT outer{}, client{};
    GetWindowRect(hwnd, &outer);
    GetClientRect(hwnd, &client);
    EXPECT_EQ(outer.left, px(1500));
    EXPECT_EQ(outer.top, px(1200));
    EXPECT_EQ(client.right, px(6735));
    EXPECT_EQ(client.bottom, px(3720));
    EXPECT_EQ(form.width(), 6735) << "the model keeps its twips";

    const RECT option = clientPlaceOf(HandleOf(form.option));
    EXPECT_EQ(option.left, px(240));
    EXPECT_EQ(option.top, px(480));
    EXPECT_EQ(option.right - option.left, px(1095));
    const RECT button = clientPlaceOf(HandleOf(form.button));
    EXPECT_EQ(button.bottom - button.top, px(360));

    RECT dropped{};
    SendMessageW(HandleOf(form.combo), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    droppedHeights[dpi] = dropped.bottom - dropped.top;

    for (const ui::Control* c :
         std::initializer_list<const ui::Control*>{&form.option, &form.combo, &form.button}) {
      LOGFONTW font{};
      ASSERT_TRUE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(HandleOf(*c), WM_GETFONT, 0, 0)),
                             sizeof(font), &font));
      EXPECT_EQ(font.lfHeight, -MulDiv(9, dpi, 72)) << c->name();
    }

    HWND tips = static_cast<const FormWindow*>(form.peer.get())->tooltip;
    ASSERT_TRUE(tips);
    EXPECT_EQ(SendMessageW(tips, TTM_GETMAXTIPWIDTH, 0, 0), px(7200));
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = hwnd;
    tool.uId = reinterpret_cast<UINT_PTR>(&form.label);
    ASSERT_TRUE(SendMessageW(tips, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)));
    EXPECT_EQ(tool.rect.left, px(3000)) << "a drawn control's tip follows its new place";
    EXPECT_EQ(tool.rect.bottom, px(240) + px(300));

    RECT dirty{};
    ASSERT_TRUE(GetUpdateRect(hwnd, &dirty, FALSE));
    EXPECT_TRUE(EqualRect(&dirty, &client)) << "everything is drawn again in the new pixels";
  }
  // The field's height follows the font; the list below it is 2400 twips.
  EXPECT_GE(droppedHeights[144] - droppedHeights[96], 240 - 160);
  EXPECT_GE(droppedHeights[120] - droppedHeights[96], 200 - 160);
}

// The program measures in the primary screen's pixels: a message that leaves
// that screen's DPI as it was changes no factor and no size, whatever the
// suggested rectangle.
TEST_F(LaidOutWindow, AMessageThatKeepsThePrimaryScreensDpiKeepsTheWindow) {
  const double tpp = backend.twipsPerPixelX();
  struct Case {
    const char* where;
    int left;  // twips
    int dpi;
  };
  const Case cases[] = {
      {"on the primary screen, at its DPI", 1500, static_cast<int>(DpiOfFactor(tpp))},
      // Beyond the primary screen, as on a second monitor to its right.
      {"on another screen", PixelsToTwips(GetSystemMetrics(SM_CXSCREEN) + 200, tpp), 144},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    form.move(c.left, 1200, 6735, 3720);
    RECT before{};
    GetWindowRect(hwnd, &before);
    changeDpi(c.dpi);
    RECT after{};
    GetWindowRect(hwnd, &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_EQ(after.left, TwipsToPixels(c.left, tpp));
    EXPECT_DOUBLE_EQ(backend.twipsPerPixelX(), tpp);
    EXPECT_DOUBLE_EQ(backend.twipsPerPixelY(), tpp);
  }
}

}  // namespace
}  // namespace zk::win32
