#pragma once

// The services that need no window of the program's own, each in the file
// named after its concern. Paths and texts are UTF-8.

#include <optional>
#include <string>

#include "platform/services.h"
#include "platform/win32/windows_headers.h"

namespace zk::win32 {

// --- dpi.cpp ---
// Per-monitor (v2) awareness where the system has it, else system awareness.
void EnableDpiAwareness();
struct SystemDpi {
  int x = 96;
  int y = 96;
};
// The primary screen's dots per inch, as the system reports them.
SystemDpi PrimaryScreenDpi();
// The DPI a window is drawn for, or fallback where the system cannot say.
UINT WindowDpi(HWND hwnd, UINT fallback);
// AdjustWindowRectEx with the frame and title bar of that DPI.
bool AdjustWindowRectForDpi(RECT& r, DWORD style, DWORD exStyle, UINT dpi);
// The DPI a twips-per-pixel factor stands for.
UINT DpiOfFactor(double twipsPerPixel);

// --- files.cpp ---
std::string ProgramFolder();
bool FileExists(const std::string& path);
std::optional<std::string> ReadFileBytes(const std::string& path);
// The temporary file the new version goes to first: beside the target.
std::wstring TemporaryPathFor(const std::wstring& target);
bool ReplaceFileBytes(const std::string& path, const std::string& bytes);

// --- clipboard.cpp ---
bool ClipboardClear(HWND owner);
bool ClipboardSetText(HWND owner, const std::string& utf8);

// --- message_box.cpp ---
int ShowMessageBox(const std::string& text, MessageIcon icon, MessageButtons buttons);

// --- single_instance.cpp ---
// The session's named lock, held for the life of the object.
class SingleInstanceLock {
 public:
  SingleInstanceLock() = default;
  ~SingleInstanceLock();
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;
  // The first call takes the lock when it is free; later calls repeat the answer.
  bool anotherCopyRunning();

 private:
  HANDLE mutex_ = nullptr;
  std::optional<bool> answer_;
};

// --- tray.cpp ---
// The window's notification-area icon (uID 1); its events arrive at the
// window as callbackMessage with the mouse message in LOWORD(lParam).
bool TrayAdd(HWND window, UINT callbackMessage, HICON icon, const std::string& tip);
// The same icon, for a shell that already holds it.
bool TrayModify(HWND window, UINT callbackMessage, HICON icon, const std::string& tip);
bool TrayDelete(HWND window);
// A balloon tip with the information icon on the window's icon.
bool TrayBalloon(HWND window, const std::string& title, const std::string& text);

}  // namespace zk::win32
