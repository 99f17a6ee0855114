#pragma once

// The one way the backend reaches a DLL of the system that it does not
// import: one that only some features need, loaded when one of them is
// first used so that a start into the notification area never pays for
// it, and the functions newer systems added to the DLLs it does import.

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
  // the program's folder or the current one can stand in for it); nullptr
  // when it cannot be loaded, and then it is tried again at the next call.
  HMODULE module();
  // One of its functions, looked up at each call, so that a lookup that
  // failed is made again; nullptr while the DLL or the function is missing.
  template <class Function>
  Function function(const char* name) {
    HMODULE m = module();
    return m ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(m, name))) : nullptr;
  }

 private:
  const wchar_t* name_;
  HMODULE module_ = nullptr;
};

// Those of the process as a whole (window classes belong to it) and of the
// backend's free functions. A feature's own DLL belongs to the backend that
// serves the feature.
SystemLibrary& Comctl32();  // the common controls and subclassing
SystemLibrary& Uxtheme();   // controls drawn without a theme
SystemLibrary& Dwmapi();    // the composed desktop
SystemLibrary& User32();    // its functions that older systems lack
SystemLibrary& Ntdll();     // the kernel's own version; Wine's mark

}  // namespace zk::win32
