#pragma once

// The services that need no window of the program's own, each in the file
// named after its concern. Paths and texts are UTF-8.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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
// The user's Pictures folder; "" when the system names none.
std::string PicturesFolder();
bool FileExists(const std::string& path);
// As Services::readFileBytes: shares read, write and delete; nullopt above maxBytes.
std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes);
// As Services::readFile.
FileRead ReadWholeFile(const std::string& path, std::size_t maxBytes);
// The fault a Win32 error code stands for.
FileFault FaultOf(DWORD error);
// How a new version, written whole to its temporary file, takes the place
// of an old file that exists.
enum class PutInPlace {
  Replace,  // ReplaceFileW: the old file's attributes, security and identity stay
  Move,     // MoveFileExW: one rename
};
// Replace, except under Wine: its ReplaceFileW moves the old file aside and
// deletes it before it moves the new one in, so an end in between leaves
// no file at all, and it carries nothing over.
PutInPlace DefaultPutInPlace();
// As Services::replaceFileBytes, the default way.
bool ReplaceFileBytes(const std::string& path, const std::string& bytes);
bool ReplaceFileBytes(const std::string& path, const std::string& bytes, PutInPlace way);
// As Services::replaceFile.
FileFault ReplaceWholeFile(const std::string& path, const std::string& bytes, PutInPlace way);
// As Services::appendFile and Services::renameFile.
FileFault AppendToFile(const std::string& path, const std::function<std::string(const FileEnds&)>& compose);
FileFault RenameFile(const std::string& from, const std::string& to);

// --- clipboard.cpp ---
bool ClipboardClear(HWND owner);
bool ClipboardSetText(HWND owner, const std::string& utf8);
// As Services::clipboardSetImage.
bool ClipboardSetImage(HWND owner, const PictureTile& image, const std::string& png);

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

// --- screen_picture.cpp ---
// The desktop is composed (DWM): a flush then shows what the windows drew.
bool ScreenIsComposed();
// Until the program's menus are gone and the screen shows what lies there now.
void LetTheScreenSettle(bool composed);
// The areas (screen pixels) as they show now, each read with BitBlt into a
// DIB section of its own; nullopt when one cannot be.
std::optional<Picture> ReadScreen(const std::vector<PixelRect>& areas);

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
