/*
 * Loads system DLLs on demand and shares one holder for each of five of them, so a handle found
 * for one caller serves the next.
 */
#include "platform/win32/system_library.h"

#include <string>

#include "platform/win32/errors.h"
#include "platform/win32/text.h"

namespace zk::win32 {

HMODULE SystemLibrary::module() {
  if (module_) return module_;
  module_ = LoadLibraryExW(name_, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!module_) {
    // Building the text below may overwrite the thread's last error, so the load's own code is
    // saved first and put back before the report.
    const DWORD error = GetLastError();
    const std::string call = "LoadLibraryExW(" + Narrow(name_) + ")";
    SetLastError(error);
    ReportFailure(call.c_str());
  }
  return module_;
}

SystemLibrary& Comctl32() {
  // Made at the first call with the name alone; the DLL itself waits for module().
  static SystemLibrary dll{L"comctl32.dll"};
  return dll;
}

SystemLibrary& Uxtheme() {
  static SystemLibrary dll{L"uxtheme.dll"};
  return dll;
}

SystemLibrary& Dwmapi() {
  static SystemLibrary dll{L"dwmapi.dll"};
  return dll;
}

SystemLibrary& User32() {
  static SystemLibrary dll{L"user32.dll"};
  return dll;
}

SystemLibrary& Ntdll() {
  static SystemLibrary dll{L"ntdll.dll"};
  return dll;
}

}  // namespace zk::win32
