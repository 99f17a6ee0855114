// The picture of the screen beneath the program's windows: BitBlt from the
// screen's device context into a 32-bit top-down DIB section, which the
// picture then owns.
#include <iterator>
#include <utility>

#include "platform/win32/errors.h"
#include "platform/win32/gdi.h"
#include "platform/win32/system.h"
#include "platform/win32/system_library.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {

namespace {

// WDA_EXCLUDEFROMCAPTURE, from Windows 10 2004 (build 19041); earlier systems
// take the value as WDA_MONITOR and capture the window black.
constexpr DWORD kExcludeFromCapture = 0x11;
constexpr DWORD kNoAffinity = 0;
constexpr DWORD kFirstBuildExcluding = 19041;
// Without a compositor the windows beneath repaint themselves once uncovered,
// each in its own time.
constexpr DWORD kRepaintWaitMs = 100;
// A menu's fade-out after its choice.
constexpr DWORD kMenuWaitMs = 500;
constexpr DWORD kMenuPollMs = 10;

// DwmIsCompositionEnabled and DwmFlush, both or neither.
struct DwmFunctions {
  HRESULT(WINAPI* isCompositionEnabled)(BOOL*) = nullptr;
  HRESULT(WINAPI* flush)() = nullptr;
  explicit operator bool() const { return isCompositionEnabled && flush; }
};

DwmFunctions Dwm() {
  DwmFunctions f;
  f.isCompositionEnabled = Dwmapi().function<decltype(f.isCompositionEnabled)>("DwmIsCompositionEnabled");
  f.flush = Dwmapi().function<decltype(f.flush)>("DwmFlush");
  return f;
}

}  // namespace

bool ScreenIsComposed() {
  BOOL on = FALSE;
  const DwmFunctions dwm = Dwm();
  return dwm && SUCCEEDED(dwm.isCompositionEnabled(&on)) && on;
}

namespace {

// The build number as the kernel reports it (GetVersionEx answers by the
// manifest, not by the system).
DWORD WindowsBuild() {
  using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
  const auto get = Ntdll().function<RtlGetVersionFn>("RtlGetVersion");
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof(info);
  return get && get(&info) == 0 ? info.dwBuildNumber : 0;
}

using SetAffinityFn = BOOL(WINAPI*)(HWND, DWORD);

SetAffinityFn AffinitySetter() {
  return WindowsBuild() >= kFirstBuildExcluding ? User32().function<SetAffinityFn>("SetWindowDisplayAffinity")
                                                : nullptr;
}

// Lets the system bring the screen up to date for a while without running
// any message of the program's: the model sees nothing of the wait.
void LetTheScreenCatchUp(DWORD milliseconds) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
    if (MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(end - now), QS_ALLINPUT, 0) ==
        WAIT_FAILED) {
      ReportFailure("MsgWaitForMultipleObjectsEx");
      Sleep(static_cast<DWORD>(end - now));
      return;
    }
  }
}

BOOL CALLBACK FindShownMenu(HWND hwnd, LPARAM found) {
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  if (process != GetCurrentProcessId() || !IsWindowVisible(hwnd)) return TRUE;
  wchar_t name[16] = {};
  GetClassNameW(hwnd, name, static_cast<int>(std::size(name)));
  // A popup menu, or the copy of one that fades out after the choice.
  if (lstrcmpW(name, L"#32768") == 0 || lstrcmpW(name, L"SysFader") == 0) {
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
  }
  return TRUE;
}

bool MenuOfOursShown() {
  bool found = false;
  EnumWindows(&FindShownMenu, reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace

void LetTheScreenSettle(bool composed) {
  const ULONGLONG end = GetTickCount64() + kMenuWaitMs;
  while (MenuOfOursShown() && GetTickCount64() < end) LetTheScreenCatchUp(kMenuPollMs);
  const DwmFunctions dwm = composed ? Dwm() : DwmFunctions{};
  if (!dwm) {
    LetTheScreenCatchUp(kRepaintWaitMs);
    return;
  }
  // The frame being composed may still hold what was there before.
  dwm.flush();
  dwm.flush();
}

namespace {

// One area into a DIB section of its own, which the picture then frees. The
// screen's device context has its origin at the primary's corner, as screen
// pixels have: an area left of or above it reads at negative coordinates.
bool ReadArea(HDC screen, const PixelRect& area, Picture& picture) {
  const int width = area.right - area.left, height = area.bottom - area.top;
  const BITMAPINFO info = TopDownDibInfo(width, height);
  void* bits = nullptr;
  GdiObject<HBITMAP> dib(CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!dib || !bits) {
    ReportFailure("CreateDIBSection");
    return false;
  }
  {
    const MemoryDc memory(screen);
    const Selection selected(memory.get(), dib.get());
    // CAPTUREBLT: layered windows of other programs are part of what the user sees.
    if (!memory ||
        !BitBlt(memory.get(), 0, 0, width, height, screen, area.left, area.top, SRCCOPY | CAPTUREBLT)) {
      ReportFailure("BitBlt(screen)");
      return false;
    }
  }
  HBITMAP handle = dib.release();
  picture.add(area, static_cast<ScreenPixel*>(bits), [handle](const ScreenPixel*) { DeleteObject(handle); });
  return true;
}

}  // namespace

std::optional<Picture> ReadScreen(const std::vector<PixelRect>& areas) {
  const ScreenDc screen;
  if (!screen) {
    ReportFailure("GetDC");
    return std::nullopt;
  }
  Picture picture;
  for (const PixelRect& area : areas)
    if (!area.empty() && !ReadArea(screen.get(), area, picture)) return std::nullopt;
  if (picture.empty()) return std::nullopt;
  // The bits are read directly: the drawing must have reached them.
  GdiFlush();
  return picture;
}

std::optional<Picture> Win32Backend::takeScreenPicture(const std::vector<PixelRect>& areas) {
  LetTheScreenSettle(ScreenIsComposed());
  return ReadScreen(areas);
}

bool Win32Backend::stepAside(ui::Form& form) {
  FormWindow* w = windowOf(form);
  if (!w || !w->hwnd || !IsWindowVisible(w->hwnd) || w->aside != FormWindow::Aside::No) return true;
  ApplyingModel applying(*w);
  // Left out of captures it stays where it is; otherwise it shows nothing
  // for a moment. Hiding it would take the keyboard from it (and under
  // Wine hold the thread while the window is withdrawn). The affinity holds
  // only where the desktop is composed.
  const SetAffinityFn setAffinity = ScreenIsComposed() ? AffinitySetter() : nullptr;
  if (setAffinity && setAffinity(w->hwnd, kExcludeFromCapture)) {
    w->aside = FormWindow::Aside::Excluded;
    return true;
  }
  // No region at all would show the whole window.
  GdiObject<HRGN> empty(CreateRectRgn(0, 0, 0, 0));
  if (!empty) {
    ReportFailure("CreateRectRgn(empty)");
    return false;
  }
  if (!SetWindowRgn(w->hwnd, empty.get(), TRUE)) {
    ReportFailure("SetWindowRgn(empty)");
    return false;
  }
  // The window owns the region from here on.
  empty.release();
  w->aside = FormWindow::Aside::Cut;
  return true;
}

void Win32Backend::comeBack(ui::Form& form) {
  // A window made since it stepped aside has nothing to undo.
  FormWindow* w = windowOf(form);
  if (!w || !w->hwnd || w->aside == FormWindow::Aside::No) return;
  ApplyingModel applying(*w);
  const FormWindow::Aside was = std::exchange(w->aside, FormWindow::Aside::No);
  if (was == FormWindow::Aside::Excluded) {
    const SetAffinityFn setAffinity = AffinitySetter();
    if (!setAffinity || !setAffinity(w->hwnd, kNoAffinity)) ReportFailure("SetWindowDisplayAffinity");
  } else if (const auto& region = form.windowRegion()) {
    setWindowRegion(form, *region);
  } else if (!SetWindowRgn(w->hwnd, nullptr, TRUE)) {
    ReportFailure("SetWindowRgn(none)");
  }
}

}  // namespace zk::win32
