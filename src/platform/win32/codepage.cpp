#include <limits>

#include "platform/codepage932.h"
#include "platform/win32/text.h"
#include "platform/win32/windows_headers.h"

namespace zk {

namespace {
constexpr UINT kCodePage932 = 932;
constexpr size_t kMaxInt = static_cast<size_t>(std::numeric_limits<int>::max());

// Windows' table alone gives the single bytes 0x80, 0xA0 and 0xFD..0xFF a
// character (U+0080, U+F8F0..U+F8F3); the code page has none there, and the
// program reads and writes the same bytes on every system.
bool OnlyWindowsHasIt(wchar_t c) { return c == 0x80 || (c >= 0xF8F0 && c <= 0xF8F3); }

bool AnyOnlyWindowsHas(const std::wstring& wide) {
  for (wchar_t c : wide)
    if (OnlyWindowsHasIt(c)) return true;
  return false;
}
}  // namespace

std::optional<std::string> Utf8FromCodePage932(const std::string& bytes) {
  if (bytes.empty()) return std::string();
  if (bytes.size() > kMaxInt) return std::nullopt;
  const int inLen = static_cast<int>(bytes.size());
  const int n = MultiByteToWideChar(kCodePage932, MB_ERR_INVALID_CHARS, bytes.data(), inLen, nullptr, 0);
  if (n <= 0) return std::nullopt;
  std::wstring wide(static_cast<size_t>(n), L'\0');
  if (MultiByteToWideChar(kCodePage932, MB_ERR_INVALID_CHARS, bytes.data(), inLen, wide.data(), n) != n)
    return std::nullopt;
  if (AnyOnlyWindowsHas(wide)) return std::nullopt;
  return win32::Utf8FromWide(wide);
}

std::optional<std::string> CodePage932FromUtf8(const std::string& utf8) {
  const std::optional<std::wstring> wide = win32::WideFromUtf8(utf8);
  if (!wide || AnyOnlyWindowsHas(*wide)) return std::nullopt;
  if (wide->empty()) return std::string();
  if (wide->size() > kMaxInt) return std::nullopt;
  const int inLen = static_cast<int>(wide->size());
  BOOL usedDefault = FALSE;
  const int n = WideCharToMultiByte(kCodePage932, WC_NO_BEST_FIT_CHARS, wide->data(), inLen, nullptr, 0,
                                    nullptr, &usedDefault);
  if (n <= 0 || usedDefault) return std::nullopt;
  std::string out(static_cast<size_t>(n), '\0');
  usedDefault = FALSE;
  if (WideCharToMultiByte(kCodePage932, WC_NO_BEST_FIT_CHARS, wide->data(), inLen, out.data(), n, nullptr,
                          &usedDefault) != n ||
      usedDefault)
    return std::nullopt;
  return out;
}

}  // namespace zk
