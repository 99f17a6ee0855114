#pragma once

// A system function watched through the program's own import slot. The
// backend is linked into the test program, so its calls go through the same
// slot: while a hook lives, each of them reaches the stand-in instead. A
// system DLL's own calls go through that DLL's slots.
#include <cstring>

#include "platform/win32/windows_headers.h"

namespace zk::win32 {

// The slot in module's imports (nullptr: the program's) of dll's function.
inline void** ImportSlot(HMODULE module, const char* dll, const char* function) {
  auto* base = reinterpret_cast<BYTE*>(module ? module : GetModuleHandleW(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (auto* imp = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); imp->Name; ++imp) {
    if (_stricmp(reinterpret_cast<const char*>(base + imp->Name), dll) != 0) continue;
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
        return reinterpret_cast<void**>(&slots->u1.Function);
    }
  }
  return nullptr;
}

inline void** ImportSlot(const char* dll, const char* function) { return ImportSlot(nullptr, dll, function); }

// Puts a stand-in into a function's slot for one scope; the stand-in calls
// on through original().
template <class Function>
class ImportHook {
 public:
  ImportHook(const char* dll, const char* function, Function standIn)
      : ImportHook(nullptr, dll, function, standIn) {}
  ImportHook(HMODULE module, const char* dll, const char* function, Function standIn)
      : slot_(ImportSlot(module, dll, function)) {
    if (!slot_) return;
    original_ = reinterpret_cast<Function>(*slot_);
    write(reinterpret_cast<void*>(standIn));
  }
  ~ImportHook() {
    if (slot_) write(reinterpret_cast<void*>(original_));
  }
  ImportHook(const ImportHook&) = delete;
  ImportHook& operator=(const ImportHook&) = delete;

  bool active() const { return slot_ != nullptr; }
  Function original() const { return original_; }

 private:
  void write(void* function) {
    DWORD old = 0;
    VirtualProtect(slot_, sizeof(void*), PAGE_READWRITE, &old);
    *slot_ = function;
    VirtualProtect(slot_, sizeof(void*), old, &old);
  }
  void** slot_;
  Function original_ = nullptr;
};

}  // namespace zk::win32
