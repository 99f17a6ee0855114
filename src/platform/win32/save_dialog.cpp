// clang-format off
#include "platform/win32/win32_backend.h"
#include <commdlg.h>  // after <windows.h>, which leaves it out lean
// clang-format on

#include "platform/win32/errors.h"
#include "platform/win32/text.h"

namespace zk::win32 {

namespace {

// Room for a long path (\\?\ and 32767 characters).
constexpr size_t kPathCharacters = 32768;

}  // namespace

std::optional<std::string> Win32Backend::chooseSaveFile(ui::Form* owner, const SaveFileRequest& request) {
  flushAllLineDamage();
  // comdlg32 comes with the first dialog (it brings the print spooler and
  // much else under Wine); a system without it has a dialog that fails.
  const bool loaded = comdlg32_.module() != nullptr;
  const auto getSaveFileName =
      loaded ? comdlg32_.function<decltype(&GetSaveFileNameW)>("GetSaveFileNameW") : nullptr;
  const auto extendedError =
      loaded ? comdlg32_.function<decltype(&CommDlgExtendedError)>("CommDlgExtendedError") : nullptr;
  if (!getSaveFileName || !extendedError) {
    ReportFailure("GetSaveFileNameW");
    return std::nullopt;
  }
  const FormWindow* o = owner ? windowOf(*owner) : nullptr;
  // Pairs of a description and a pattern, each ended by a NUL, then one more.
  std::wstring filter;
  if (!request.pattern.empty()) {
    filter += Widen(request.filterName.empty() ? request.pattern : request.filterName) + L'\0';
    filter += Widen(request.pattern) + L'\0';
  }
  filter += std::wstring(L"すべてのファイル (*.*)") + L'\0' + L"*.*" + L'\0';
  const std::wstring title = Widen(request.title);
  const std::wstring folder = Widen(request.folder);
  const std::wstring extension = Widen(request.defaultExtension);
  std::wstring path = Widen(request.fileName);
  path.resize(kPathCharacters, L'\0');

  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = o && o->hwnd ? o->hwnd : nullptr;
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = path.data();
  ofn.nMaxFile = static_cast<DWORD>(path.size());
  ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
  ofn.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
  // The program's folder stays its current one whatever the user browses to.
  ofn.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
              OFN_NOREADONLYRETURN;
  if (!getSaveFileName(&ofn)) {
    const DWORD error = extendedError();
    if (error != 0) ReportFailure("GetSaveFileNameW");
    return std::nullopt;
  }
  path.resize(wcsnlen(path.c_str(), path.size()));
  return Narrow(path);
}

}  // namespace zk::win32
