#include "platform/win32/common_controls.h"

#include "platform/win32/errors.h"
#include "platform/win32/system_library.h"

namespace zk::win32 {

namespace {

// Classes and subclass chains belong to the process, and so does this.
struct CommonControls {
  bool ready = false;
  decltype(&SetWindowSubclass) setSubclass = nullptr;
  decltype(&RemoveWindowSubclass) removeSubclass = nullptr;
  decltype(&DefSubclassProc) defSubclassProc = nullptr;
};

CommonControls& Loaded() {
  static CommonControls controls;
  return controls;
}

}  // namespace

bool LoadCommonControls() {
  CommonControls& c = Loaded();
  if (c.ready) return true;
  const auto init = Comctl32().function<decltype(&InitCommonControlsEx)>("InitCommonControlsEx");
  c.setSubclass = Comctl32().function<decltype(&SetWindowSubclass)>("SetWindowSubclass");
  c.removeSubclass = Comctl32().function<decltype(&RemoveWindowSubclass)>("RemoveWindowSubclass");
  c.defSubclassProc = Comctl32().function<decltype(&DefSubclassProc)>("DefSubclassProc");
  if (!init || !c.setSubclass || !c.removeSubclass || !c.defSubclassProc) return false;
  INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_BAR_CLASSES | ICC_STANDARD_CLASSES | ICC_TAB_CLASSES |
                                                    ICC_LISTVIEW_CLASSES | ICC_HOTKEY_CLASS |
                                                    ICC_UPDOWN_CLASS};
  if (!init(&classes)) ReportFailure("InitCommonControlsEx");
  c.ready = true;
  return true;
}

bool AddSubclass(HWND hwnd, SUBCLASSPROC proc, UINT_PTR id, DWORD_PTR data) {
  const CommonControls& c = Loaded();
  return c.ready && c.setSubclass(hwnd, proc, id, data);
}

void RemoveSubclass(HWND hwnd, SUBCLASSPROC proc, UINT_PTR id) {
  const CommonControls& c = Loaded();
  if (c.ready) c.removeSubclass(hwnd, proc, id);
}

LRESULT DefaultSubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const CommonControls& c = Loaded();
  // Only a subclassed window calls here, and subclassing loaded comctl32.
  return c.ready ? c.defSubclassProc(hwnd, msg, wParam, lParam) : DefWindowProcW(hwnd, msg, wParam, lParam);
}

void DrawWithoutTheme(HWND hwnd) {
  using SetThemeFn = HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR);
  if (const auto setTheme = Uxtheme().function<SetThemeFn>("SetWindowTheme")) setTheme(hwnd, L"", L"");
}

}  // namespace zk::win32
