// Opening the main window the first time, as a left click on the tray icon
// opens it, until it and every control are painted; one opening a process,
// printed in microseconds. bench/lean_start_bench.py runs it in fresh
// processes, rounds alternating.
//
//   zelkora_main_window_bench program   the program started as zelkora.exe starts (AppData.dat
//                                       beside the exe), in the tray; then the click
//   zelkora_main_window_bench bare      the floor: a bare window with the main window's controls
//                                       (classes, places, captions, font, tips), made with plain
//                                       Win32 calls at the moment it opens, comctl32 loaded then
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/startup.h"
#include "app/wiring.h"
#include "bench_timing.h"
#include "platform/backend.h"
#include "platform/twips.h"
#include "platform/ui/desktop.h"
#include "platform/win32/fonts.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_backend.h"
#include "program/app.h"

namespace {

using zk::bench::Clock;
using zk::bench::Painted;

double MicrosecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

int OpenTheProgramsMainWindow() {
  auto backend = zk::CreateBackend();
  zk::ui::Desktop desktop(backend->windows(), backend->services());
  zk::App app(desktop);
  zk::WireProgram(app);
  zk::StartProgram(app);
  zk::Services& services = app.services;
  // In the tray by now; the splash closes itself a moment later.
  while (app.frmLogo.loaded()) services.waitForEvents(50);
  for (int i = 0; i < 10; ++i) services.waitForEvents(50);
  HWND hwnd = reinterpret_cast<HWND>(app.frmMain.handle());
  if (!hwnd || app.appState.trayIconShown != 1) return 1;

  const auto start = Clock::now();
  PostMessageW(hwnd, zk::win32::kTrayCallback, 1, WM_LBUTTONDOWN);
  Painted(services, hwnd);
  const double spent = MicrosecondsSince(start);
  if (!app.frmMain.visible()) return 1;
  std::printf("%.0f\n", spent);
  std::fflush(stdout);
  // The program's end would ask its question first.
  ExitProcess(0);
}

class BareWindow {
 public:
  // The controls of the main window's model, never loaded.
  explicit BareWindow(const zk::ui::Form& design) : design_(design) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = L"ZelkoraBareMain";
    RegisterClassW(&wc);
  }

  HWND open(double twipsPerPixel, HFONT font) {
    auto px = [twipsPerPixel](int twips) { return zk::TwipsToPixels(twips, twipsPerPixel); };
    HMODULE comctl32 = LoadLibraryExW(L"comctl32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    const auto init = comctl32 ? reinterpret_cast<decltype(&InitCommonControlsEx)>(reinterpret_cast<void*>(
                                     GetProcAddress(comctl32, "InitCommonControlsEx")))
                               : nullptr;
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_BAR_CLASSES | ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
    if (init) init(&classes);

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    RECT r{0, 0, px(6735), px(3720)};
    AdjustWindowRect(&r, style, FALSE);
    window_ =
        CreateWindowExW(WS_EX_APPWINDOW, L"ZelkoraBareMain", L"Zelkora", style, 200, 200, r.right - r.left,
                        r.bottom - r.top, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    HWND tips = CreateWindowExW(
        WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, GetModuleHandleW(nullptr), nullptr);
    std::vector<HWND> frames;
    for (const zk::ui::Control* c : design_.controls()) {
      const Native n = NativeOf(*c);
      if (!n.windowClass) continue;
      const POINT origin = zk::win32::OriginTwips(*c);
      const std::wstring caption = zk::win32::Widen(n.caption ? *n.caption : std::string());
      HWND child = CreateWindowExW(n.exStyle, n.windowClass, caption.c_str(), WS_CHILD | WS_VISIBLE | n.style,
                                   px(origin.x), px(origin.y), px(c->width()), px(c->height()), window_,
                                   nullptr, GetModuleHandleW(nullptr), nullptr);
      SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
      if (c->kind() == zk::ui::ControlKind::Frame) frames.push_back(child);
      if (c->kind() == zk::ui::ControlKind::OptionButton)
        faces_.push_back({child, static_cast<const zk::ui::OptionButton&>(*c).backColor()});
      if (c->kind() == zk::ui::ControlKind::Slider)
        SendMessageW(child, TBM_SETRANGE, FALSE, MAKELPARAM(65, 250));
      if (!c->toolTip().empty() && tips) {
        std::wstring text = zk::win32::Widen(c->toolTip());
        TTTOOLINFOW tool{};
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(child);
        tool.lpszText = text.data();
        SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
      }
    }
    for (HWND frame : frames)
      SetWindowPos(frame, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(window_, SW_SHOWNORMAL);
    return window_;
  }

 private:
  struct Native {
    const wchar_t* windowClass = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    const std::string* caption = nullptr;
  };
  static Native NativeOf(const zk::ui::Control& c) {
    using K = zk::ui::ControlKind;
    switch (c.kind()) {
      case K::Frame:
        return {L"BUTTON", BS_GROUPBOX | WS_CLIPSIBLINGS, 0, &static_cast<const zk::ui::Frame&>(c).caption()};
      case K::OptionButton: {
        const auto& o = static_cast<const zk::ui::OptionButton&>(c);
        return {L"BUTTON", static_cast<DWORD>(o.graphical() ? BS_OWNERDRAW : BS_AUTORADIOBUTTON), 0,
                &o.caption()};
      }
      case K::CheckBox:
        return {L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 0,
                &static_cast<const zk::ui::CheckBox&>(c).caption()};
      case K::Button:
        return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, &static_cast<const zk::ui::Button&>(c).caption()};
      case K::TextBox:
        return {L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, nullptr};
      case K::ListBox:
        return {L"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL, WS_EX_CLIENTEDGE, nullptr};
      case K::Slider:
        return {TRACKBAR_CLASSW, TBS_HORZ | TBS_NOTICKS | WS_TABSTOP, 0, nullptr};
      default:
        return {};
    }
  }

  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE)
      SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<BareWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg == WM_DRAWITEM && self) {
      // A coloured face with a raised edge, as the colour buttons have.
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      for (const Face& f : self->faces_) {
        if (f.hwnd != item.hwndItem) continue;
        RECT r = item.rcItem;
        HBRUSH brush = CreateSolidBrush(f.colour & 0xFFFFFF);
        FillRect(item.hDC, &r, brush);
        DeleteObject(brush);
        DrawEdge(item.hDC, &r, EDGE_RAISED, BF_RECT);
        return TRUE;
      }
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }

  struct Face {
    HWND hwnd;
    zk::ui::Colour colour;
  };
  const zk::ui::Form& design_;
  HWND window_ = nullptr;
  std::vector<Face> faces_;
};

int OpenTheBareWindow() {
  auto backend = zk::CreateBackend();
  zk::ui::Desktop desktop(backend->windows(), backend->services());
  zk::App app(desktop);
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // Made before, as the program makes its font at start.
  const zk::win32::GdiObject<HFONT> font = zk::win32::CreateUiFont(dpi);
  BareWindow bare(app.frmMain);

  const auto start = Clock::now();
  HWND hwnd = bare.open(1440.0 / dpi, font.get());
  Painted(backend->services(), hwnd);
  const double spent = MicrosecondsSince(start);
  std::printf("%.0f\n", spent);
  std::fflush(stdout);
  ExitProcess(0);
}

}  // namespace

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "program";
  if (std::strcmp(mode, "program") == 0) return OpenTheProgramsMainWindow();
  if (std::strcmp(mode, "bare") == 0) return OpenTheBareWindow();
  std::fprintf(stderr, "usage: zelkora_main_window_bench program|bare\n");
  return 2;
}
