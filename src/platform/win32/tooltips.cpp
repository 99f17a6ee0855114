#include "platform/win32/common_controls.h"
#include "platform/win32/errors.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {

namespace {
// Longer tips wrap.
constexpr int kMaxTipWidthTwips = 7200;
}  // namespace

void Win32Backend::applyToolTipWidth(FormWindow& w) {
  if (w.tooltip) SendMessageW(w.tooltip, TTM_SETMAXTIPWIDTH, 0, TwipsToPixels(kMaxTipWidthTwips, tppX_));
}

void Win32Backend::updateToolTip(FormWindow& w, ui::Control& c) {
  // The tips come with the native controls, when the form first shows.
  if (!w.nativeControlsMade || (!w.tooltip && c.toolTip().empty())) return;
  // A window of its own gets its tip by handle; a frame (which lets the
  // mouse through to the form) or a drawn control by its place on the form.
  const auto* native =
      c.kind() == ui::ControlKind::Frame ? nullptr : dynamic_cast<NativeControl*>(c.peer.get());
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = w.hwnd;
  if (native) {
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.uId = reinterpret_cast<UINT_PTR>(native->hwnd);
  } else {
    tool.uFlags = TTF_SUBCLASS;
    tool.uId = reinterpret_cast<UINT_PTR>(&c);
    tool.rect = clientRectOf(c);
  }
  if (w.tooltip) SendMessageW(w.tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  if (c.toolTip().empty() || !ShownOnForm(c)) return;
  if (!w.tooltip) {
    if (!LoadCommonControls()) {
      ReportFailure("LoadCommonControls");
      return;
    }
    w.tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, w.hwnd, nullptr, instance_, nullptr);
    if (!w.tooltip) {
      ReportFailure("CreateWindowExW(tooltip)");
      return;
    }
    applyToolTipWidth(w);
  }
  std::wstring text = Widen(c.toolTip());
  tool.lpszText = text.data();
  if (!SendMessageW(w.tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)))
    ReportFailure("TTM_ADDTOOLW");
}

}  // namespace zk::win32
