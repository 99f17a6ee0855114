#include <string>

#include "canvas.h"
#include "platform/ui/controls.h"
#include "platform/win32/text.h"
#include "win32_fixture.h"

namespace zk::win32 {
namespace {

constexpr ui::Colour kGrey = 0x808080;
constexpr ui::Colour kLightGreen = 0xC0FFC0;
constexpr ui::Colour kPaleYellow = 0x80FFFF;
constexpr ui::Colour kWhite = 0xFFFFFF;

// The kinds the notice window and the splash bring: a multi-line text box
// with both scroll bars and its own colour, a coloured check box, a white
// button, a plain panel and a label in a named font.
class NoticeLikeForm : public ui::Form {
 public:
  explicit NoticeLikeForm(ui::Desktop& d)
      : ui::Form(d, "frmNotice"),
        text(*this, "Text1"),
        check(*this, "Check1"),
        button(*this, "Command1"),
        panel(*this, "Frame1"),
        label(*this, "Label1") {
    borderStyle = ui::BorderStyle::None;
    move(0, 0, 9000, 6000);
    setBackColor(kGrey);
    text.move(120, 120, 6000, 3000);
    text.setMultiLine(true);
    text.setScrollBars(ui::ScrollBars::Both);
    text.setBackColor(kLightGreen);
    check.move(120, 3300, 3000, 255);
    check.setCaption("お知らせを確認しました(&A)");
    check.setBackColor(kGrey);
    check.setForeColor(kPaleYellow);
    button.move(6300, 3300, 2055, 495);
    button.setCaption("閉じる(&B)");
    button.setBackColor(kWhite);
    panel.setBordered(false);
    panel.setBackColor(kLightGreen);
    panel.move(0, 4000, 135, 1500);
    label.move(600, 4200, 6000, 855);
    label.setCaption("Zelkora");
    label.setFont({"No Such Face Anywhere", 36, true, true, true});
    finishDesign();
  }
  ui::TextBox text;
  ui::CheckBox check;
  ui::Button button;
  ui::Frame panel;
  ui::Label label;
};

struct ControlKinds : Win32Desktop {
  NoticeLikeForm form{desktop};
  HWND hwnd = nullptr;
  void SetUp() override {
    form.load();
    hwnd = HandleOf(form);
    ASSERT_TRUE(hwnd);
    showInactive(form);
  }
  ~ControlKinds() override { form.unload(); }

  LONG styleOf(const ui::Control& c) { return GetWindowLongW(HandleOf(c), GWL_STYLE); }
  // What the form answers a control's colour message with: the brush's
  // colour and the text colour left in the device context.
  std::pair<COLORREF, COLORREF> colours(UINT msg, const ui::Control& c) {
    const MemoryDc dc(nullptr);
    SetTextColor(dc.get(), RGB(1, 2, 3));
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(hwnd, msg, reinterpret_cast<WPARAM>(dc.get()), reinterpret_cast<LPARAM>(HandleOf(c))));
    LOGBRUSH info{};
    GetObjectW(brush, sizeof(info), &info);
    return {info.lbColor, GetTextColor(dc.get())};
  }
  std::wstring classOf(const ui::Control& c) {
    wchar_t name[64] = {};
    GetClassNameW(HandleOf(c), name, 63);
    return name;
  }
};

TEST_F(ControlKinds, AMultiLineTextBoxHasBothScrollBarsAndItsOwnColour) {
  const LONG style = styleOf(form.text);
  EXPECT_TRUE(style & ES_MULTILINE);
  EXPECT_TRUE(style & ES_WANTRETURN);
  EXPECT_TRUE(style & WS_VSCROLL);
  EXPECT_TRUE(style & WS_HSCROLL);
  EXPECT_EQ(colours(WM_CTLCOLOREDIT, form.text).first, kLightGreen);

  form.text.setText("一行目\r\n二行目\r\n");
  EXPECT_EQ(SendMessageW(HandleOf(form.text), EM_GETLINECOUNT, 0, 0), 3);
}

TEST_F(ControlKinds, ACheckBoxTakesItsColoursAndAColouredButtonIsDrawnByTheForm) {
  const auto [back, text] = colours(WM_CTLCOLORSTATIC, form.check);
  EXPECT_EQ(back, kGrey);
  EXPECT_EQ(text, kPaleYellow);
  EXPECT_EQ(styleOf(form.button) & BS_TYPEMASK, BS_OWNERDRAW);
  EXPECT_TRUE(styleOf(form.button) & WS_TABSTOP);
}

TEST_F(ControlKinds, AFrameWithoutABorderIsAPlainPanelOfItsColour) {
  HWND panel = HandleOf(form.panel);
  // A window of the program's own: a splash of panels needs no control library.
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(GetClassLongPtrW(panel, GCLP_WNDPROC)), &module);
  EXPECT_EQ(module, GetModuleHandleW(nullptr)) << Narrow(classOf(form.panel));
  EXPECT_EQ(colours(WM_CTLCOLORSTATIC, form.panel).first, kLightGreen);
  Canvas canvas(4, 4);
  ASSERT_TRUE(canvas.ready());
  canvas.print(panel);
  EXPECT_EQ(canvas.pixels()[5] & 0xFFFFFF, 0xC0FFC0u) << "light green as 0x00RRGGBB";
  // It lets the mouse through to the form, as the splash needs for its click.
  RECT r{};
  GetWindowRect(HandleOf(form.panel), &r);
  EXPECT_EQ(SendMessageW(HandleOf(form.panel), WM_NCHITTEST, 0, MAKELPARAM(r.left + 1, r.top + 1)),
            HTTRANSPARENT);
}

TEST_F(ControlKinds, AWindowRegionIsTheWholeWindowLessTheCut) {
  form.setWindowRegion({{0, 0, 600, 400}, {0, 0, 100, 400}});
  const GdiObject<HRGN> region(CreateRectRgn(0, 0, 0, 0));
  ASSERT_NE(GetWindowRgn(hwnd, region.get()), ERROR);
  EXPECT_FALSE(PtInRegion(region.get(), 50, 200)) << "the cut is a hole";
  EXPECT_TRUE(PtInRegion(region.get(), 300, 200));
  EXPECT_FALSE(PtInRegion(region.get(), 650, 200)) << "nothing beyond the whole";
}

TEST_F(ControlKinds, AWindowRegionOfSeveralRectanglesShowsExactlyThemUntilItIsCleared) {
  form.setWindowRegion(ui::WindowRegion::Of({{0, 100, 200, 400}, {200, 0, 500, 300}, {550, 0, 600, 50}}));
  const GdiObject<HRGN> region(CreateRectRgn(0, 0, 0, 0));
  ASSERT_NE(GetWindowRgn(hwnd, region.get()), ERROR);
  struct Case {
    int x, y;
    bool shown;
  } cases[] = {{10, 150, true},  {10, 50, false}, {300, 10, true},  {300, 350, false},
               {520, 10, false}, {560, 10, true}, {199, 399, true}, {200, 300, false}};
  for (const Case& c : cases)
    EXPECT_EQ(PtInRegion(region.get(), c.x, c.y) != 0, c.shown) << c.x << "," << c.y;
  form.clearWindowRegion();
  EXPECT_EQ(GetWindowRgn(hwnd, region.get()), ERROR) << "no region: the whole window";
}

TEST_F(ControlKinds, ALabelInAMissingFaceIsDrawnInAJapaneseFontOfItsSize) {
  HFONT font = backend.fontFor(form.label.font());
  ASSERT_TRUE(font);
  EXPECT_NE(font, backend.uiFont());
  LOGFONTW lf{};
  ASSERT_TRUE(GetObjectW(font, sizeof(lf), &lf));
  EXPECT_EQ(lf.lfCharSet, SHIFTJIS_CHARSET);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_TRUE(lf.lfItalic);
  EXPECT_EQ(lf.lfHeight, -static_cast<LONG>(36 * (1440.0 / backend.twipsPerPixelY()) / 72 + 0.5));
  EXPECT_EQ(std::wstring(lf.lfFaceName), L"") << "the font mapper picks a face that has Japanese";
  EXPECT_EQ(backend.fontFor(form.label.font()), font) << "made once";
}

}  // namespace
}  // namespace zk::win32
