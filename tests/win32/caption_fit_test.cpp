#include <cstring>
#include <optional>
#include <string>

#include "import_slot.h"
#include "platform/ui/controls.h"
#include "platform/win32/text.h"
#include "program/frm_history.h"
#include "program/frm_info.h"
#include "program/frm_known_length.h"
#include "program/frm_main.h"
#include "program/frm_options.h"
#include "win32_fixture.h"

namespace zk::win32 {
namespace {

// What a control draws beside its caption, in pixels at 96 dpi, as the
// system's controls lay them out.
constexpr int kGroupBoxIndent = 7;  // the caption from either end of a group box's top line
constexpr int kButtonEdge = 4;      // a push button's raised edge and the gap inside it
constexpr int kMarkBox = 13;        // the box or circle before a check box's or option's caption
constexpr int kMarkGap = 4;         // between that and the caption
constexpr int kFocusFrame = 1;      // the dotted frame round a focused caption

std::optional<std::string> CaptionOf(const ui::Control& c) {
  switch (c.kind()) {
    case ui::ControlKind::Label:
      return static_cast<const ui::Label&>(c).caption();
    case ui::ControlKind::Frame: {
      const auto& frame = static_cast<const ui::Frame&>(c);
      if (frame.bordered()) return frame.caption();
      return std::nullopt;
    }
    case ui::ControlKind::OptionButton:
      return static_cast<const ui::OptionButton&>(c).caption();
    case ui::ControlKind::CheckBox:
      return static_cast<const ui::CheckBox&>(c).caption();
    case ui::ControlKind::Button:
      return static_cast<const ui::Button&>(c).caption();
    default:
      return std::nullopt;
  }
}

bool TakesRoom(const ui::Control& c) {
  switch (c.kind()) {
    case ui::ControlKind::Line:
    case ui::ControlKind::Shape:
    case ui::ControlKind::Timer:
    case ui::ControlKind::TextShape:
      return false;
    default:
      return c.visible();
  }
}

// The text as DrawText lays it out in a box `width` pixels wide ("&" marks
// a letter and takes no room).
SIZE TextSize(HFONT font, const std::string& caption, UINT format, int width) {
  HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font);
  const std::wstring text = Widen(caption);
  RECT r{0, 0, width, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_CALCRECT);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return {r.right - r.left, r.bottom - r.top};
}

// While it lives the system tells the program one DPI for every monitor and
// window, as a session at that DPI would: the layout the backend settles on
// after a DPI change then agrees with the change the test sends, and does not
// take the factors back to the screen's real DPI while a test looks.
class SystemAtDpi {
 public:
  SystemAtDpi() : hook_("kernel32.dll", "GetProcAddress", &Look) { current_ = this; }
  ~SystemAtDpi() { current_ = nullptr; }
  SystemAtDpi(const SystemAtDpi&) = delete;
  SystemAtDpi& operator=(const SystemAtDpi&) = delete;

  void set(int dpi) { dpi_ = static_cast<UINT>(dpi); }

 private:
  static HRESULT WINAPI MonitorDpi(HMONITOR, int, UINT* x, UINT* y) {
    *x = *y = current_->dpi_;
    return S_OK;
  }
  static UINT WINAPI WindowDpi(HWND) { return current_->dpi_; }
  template <class Function>
  static FARPROC AsProc(Function f) {
    return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(f));
  }
  static FARPROC WINAPI Look(HMODULE module, LPCSTR name) {
    if (!IS_INTRESOURCE(name) && std::strcmp(name, "GetDpiForMonitor") == 0) return AsProc(&MonitorDpi);
    if (!IS_INTRESOURCE(name) && std::strcmp(name, "GetDpiForWindow") == 0) return AsProc(&WindowDpi);
    return current_->hook_.original()(module, name);
  }

  ImportHook<decltype(&GetProcAddress)> hook_;
  UINT dpi_ = 96;
  static inline SystemAtDpi* current_ = nullptr;
};

struct CaptionsFit : Win32Desktop {
  SystemAtDpi system;

  // The system's message for a window whose screen changed its DPI.
  void changeDpi(const ui::Form& form, int dpi) {
    system.set(dpi);
    RECT place{};
    GetWindowRect(HandleOf(form), &place);
    SendMessageW(HandleOf(form), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&place));
    settle();
  }

  HFONT fontOf(const ui::Control& c) {
    if (c.kind() == ui::ControlKind::Label) return backend.fontFor(static_cast<const ui::Label&>(c).font());
    if (c.kind() == ui::ControlKind::OptionButton && static_cast<const ui::OptionButton&>(c).graphical())
      return backend.uiFont();
    return reinterpret_cast<HFONT>(SendMessageW(HandleOf(c), WM_GETFONT, 0, 0));
  }

  // Where a control draws its caption (client pixels of the form) and how
  // wide the control must be for it.
  struct CaptionPlace {
    RECT text;
    int widthNeeded;
  };
  CaptionPlace captionPlace(const ui::Control& c, const std::string& caption, const RECT& place, int dpi) {
    const auto px = [dpi](int at96) { return MulDiv(at96, dpi, 96); };
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    const HFONT font = fontOf(c);
    EXPECT_TRUE(font);
    // Laid out from the control's left, or centred in it.
    const auto at = [&](SIZE text, int left, bool centred, int needed) {
      const int x = centred ? place.left + (width - text.cx) / 2 : place.left + left;
      const int y = c.kind() == ui::ControlKind::Label || c.kind() == ui::ControlKind::Frame
                        ? place.top
                        : place.top + (height - text.cy) / 2;
      return CaptionPlace{{x, y, x + text.cx, y + text.cy}, needed};
    };
    switch (c.kind()) {
      case ui::ControlKind::Label: {
        const auto& label = static_cast<const ui::Label&>(c);
        const UINT align = label.alignment() == ui::Alignment::Right    ? DT_RIGHT
                           : label.alignment() == ui::Alignment::Center ? DT_CENTER
                                                                        : DT_LEFT;
        const SIZE text = TextSize(font, caption, align | DT_WORDBREAK, width);
        return at(text, label.alignment() == ui::Alignment::Right ? width - text.cx : 0,
                  label.alignment() == ui::Alignment::Center, text.cx);
      }
      case ui::ControlKind::Frame: {
        const SIZE text = TextSize(font, caption, DT_SINGLELINE, 0);
        return at(text, px(kGroupBoxIndent), false, text.cx + 2 * px(kGroupBoxIndent));
      }
      case ui::ControlKind::OptionButton:
        if (!static_cast<const ui::OptionButton&>(c).graphical()) break;
        [[fallthrough]];
      case ui::ControlKind::Button: {
        const SIZE text = TextSize(font, caption, DT_SINGLELINE, 0);
        return at(text, 0, true, text.cx + 2 * px(kButtonEdge));
      }
      default:
        break;
    }
    const SIZE text = TextSize(font, caption, DT_SINGLELINE, 0);
    const int before = px(kMarkBox) + px(kMarkGap);
    return at(text, before, false, before + text.cx + px(kFocusFrame));
  }

  // Each caption of the form whole inside its control and clear of every
  // other control, and each control inside what holds it.
  void expectCaptionsFit(const ui::Form& form, int dpi) {
    RECT client{};
    GetClientRect(HandleOf(form), &client);
    for (const ui::Control* c : form.controls()) {
      const std::optional<std::string> caption = CaptionOf(*c);
      if (!caption || caption->empty()) continue;
      SCOPED_TRACE(c->name() + (c->index() >= 0 ? "(" + std::to_string(c->index()) + ")" : "") + " \"" +
                   *caption + "\"");
      const RECT place = backend.clientRectOf(*c);
      const RECT holder = c->container() ? backend.clientRectOf(*c->container()) : client;
      EXPECT_TRUE(place.left >= holder.left && place.top >= holder.top && place.right <= holder.right &&
                  place.bottom <= holder.bottom)
          << "lies outside what holds it";

      const CaptionPlace shown = captionPlace(*c, *caption, place, dpi);
      EXPECT_LE(shown.widthNeeded, place.right - place.left) << "wide enough";
      EXPECT_LE(shown.text.bottom - shown.text.top, place.bottom - place.top) << "high enough";
      // Beside it or inside it (a frame's own controls).
      for (const ui::Control* other : form.controls()) {
        if (other == c || !TakesRoom(*other) ||
            (other->container() != c->container() && other->container() != c))
          continue;
        const RECT there = backend.clientRectOf(*other);
        RECT overlap{};
        EXPECT_FALSE(IntersectRect(&overlap, &shown.text, &there)) << other->name() << " covers it";
      }
    }
  }

  template <class F>
  void expectCaptionsFitAtBothDpis() {
    F form(desktop);
    form.load();
    showInactive(form);
    for (const int dpi : {96, 144}) {
      SCOPED_TRACE(std::to_string(dpi) + " dpi");
      changeDpi(form, dpi);
      ASSERT_DOUBLE_EQ(backend.twipsPerPixelX(), 1440.0 / dpi);
      expectCaptionsFit(form, dpi);
    }
    changeDpi(form, 96);
    form.unload();
  }
};

TEST_F(CaptionsFit, TheMainWindowsCaptionsShowWholeAt96And144Dpi) { expectCaptionsFitAtBothDpis<FrmMain>(); }

TEST_F(CaptionsFit, TheOptionsWindowsCaptionsShowWholeAt96And144Dpi) {
  expectCaptionsFitAtBothDpis<FrmOptions>();
}

TEST_F(CaptionsFit, TheSmallerWindowsCaptionsShowWholeAt96And144Dpi) {
  expectCaptionsFitAtBothDpis<FrmKnownLength>();
  expectCaptionsFitAtBothDpis<FrmHistory>();
  expectCaptionsFitAtBothDpis<FrmInfo>();
}

}  // namespace
}  // namespace zk::win32
