#include <cwchar>

#include "platform/win32/system.h"
#include "platform/win32/text.h"

namespace zk::win32 {

namespace {

constexpr UINT kTrayIconId = 1;

NOTIFYICONDATAW IconData(HWND window, UINT callbackMessage, HICON icon, const std::string& tip) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = window;
  data.uID = kTrayIconId;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = callbackMessage;
  data.hIcon = icon;
  const std::wstring wide = Widen(tip);
  std::wcsncpy(data.szTip, wide.c_str(), std::size(data.szTip) - 1);
  return data;
}

}  // namespace

bool TrayAdd(HWND window, UINT callbackMessage, HICON icon, const std::string& tip) {
  NOTIFYICONDATAW data = IconData(window, callbackMessage, icon, tip);
  return Shell_NotifyIconW(NIM_ADD, &data) != 0;
}

bool TrayModify(HWND window, UINT callbackMessage, HICON icon, const std::string& tip) {
  NOTIFYICONDATAW data = IconData(window, callbackMessage, icon, tip);
  return Shell_NotifyIconW(NIM_MODIFY, &data) != 0;
}

bool TrayBalloon(HWND window, const std::string& title, const std::string& text) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = window;
  data.uID = kTrayIconId;
  data.uFlags = NIF_INFO;
  data.dwInfoFlags = NIIF_INFO;
  std::wcsncpy(data.szInfoTitle, Widen(title).c_str(), std::size(data.szInfoTitle) - 1);
  std::wcsncpy(data.szInfo, Widen(text).c_str(), std::size(data.szInfo) - 1);
  return Shell_NotifyIconW(NIM_MODIFY, &data) != 0;
}

bool TrayDelete(HWND window) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = window;
  data.uID = kTrayIconId;
  return Shell_NotifyIconW(NIM_DELETE, &data) != 0;
}

}  // namespace zk::win32
