#include <cstring>

#include "platform/win32/system.h"
#include "platform/win32/text.h"

namespace zk::win32 {

bool ClipboardClear(HWND owner) {
  if (!OpenClipboard(owner)) return false;
  const bool ok = EmptyClipboard() != 0;
  CloseClipboard();
  return ok;
}

bool ClipboardSetText(HWND owner, const std::string& utf8) {
  const std::wstring text = Widen(utf8);
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!memory) return false;
  void* target = GlobalLock(memory);
  if (!target) {
    GlobalFree(memory);
    return false;
  }
  std::memcpy(target, text.c_str(), bytes);
  GlobalUnlock(memory);
  if (!OpenClipboard(owner)) {
    GlobalFree(memory);
    return false;
  }
  // Taking ownership drops whatever other formats an earlier owner left,
  // so no stale text stays beside ours.
  bool ok = EmptyClipboard() != 0;
  ok = ok && SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  if (!ok) GlobalFree(memory);  // the system owns it only after a successful set
  return ok;
}

}  // namespace zk::win32
