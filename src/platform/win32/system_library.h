#pragma once

// A DLL of the system that only some features need, loaded when one of them
// is first used instead of by the program's imports, so that a start into
// the notification area never pays for it.

#include "platform/win32/windows_headers.h"

namespace zk::win32 {

class SystemLibrary {
 public:
  // name: a DLL of the system folder, such as L"comdlg32.dll".
  explicit SystemLibrary(const wchar_t* name) : name_(name) {}
  // Kept: the DLL stays loaded to the end of the process, since its own
  // threads (WinHTTP's pool) may still run in it after its last use.
  ~SystemLibrary() = default;
  SystemLibrary(const SystemLibrary&) = delete;
  SystemLibrary& operator=(const SystemLibrary&) = delete;

  // The DLL, loaded from the system folder alone at the first call (none of
  // the program's folder can stand in for it); nullptr when it cannot be
  // loaded, and then it is tried again at the next call.
  HMODULE module();
  // One of its functions; nullptr when the DLL or the function is missing.
  template <class Function>
  Function function(const char* name) {
    HMODULE m = module();
    return m ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(m, name))) : nullptr;
  }

 private:
  const wchar_t* name_;
  HMODULE module_ = nullptr;
};

}  // namespace zk::win32
