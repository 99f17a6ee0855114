#include "platform/win32/text.h"

#include <limits>

#include "platform/win32/windows_headers.h"

namespace zk::win32 {

namespace {

bool FitsInt(size_t n) { return n <= static_cast<size_t>(std::numeric_limits<int>::max()); }

std::optional<std::wstring> ToWide(std::string_view utf8, DWORD flags) {
  if (utf8.empty()) return std::wstring();
  if (!FitsInt(utf8.size())) return std::nullopt;
  const int inLen = static_cast<int>(utf8.size());
  const int n = MultiByteToWideChar(CP_UTF8, flags, utf8.data(), inLen, nullptr, 0);
  if (n <= 0) return std::nullopt;
  std::wstring out(static_cast<size_t>(n), L'\0');
  if (MultiByteToWideChar(CP_UTF8, flags, utf8.data(), inLen, out.data(), n) != n) return std::nullopt;
  return out;
}

std::optional<std::string> ToUtf8(std::wstring_view wide, DWORD flags) {
  if (wide.empty()) return std::string();
  if (!FitsInt(wide.size())) return std::nullopt;
  const int inLen = static_cast<int>(wide.size());
  const int n = WideCharToMultiByte(CP_UTF8, flags, wide.data(), inLen, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return std::nullopt;
  std::string out(static_cast<size_t>(n), '\0');
  if (WideCharToMultiByte(CP_UTF8, flags, wide.data(), inLen, out.data(), n, nullptr, nullptr) != n)
    return std::nullopt;
  return out;
}

}  // namespace

std::optional<std::wstring> WideFromUtf8(std::string_view utf8) { return ToWide(utf8, MB_ERR_INVALID_CHARS); }

std::optional<std::string> Utf8FromWide(std::wstring_view wide) { return ToUtf8(wide, WC_ERR_INVALID_CHARS); }

std::wstring Widen(std::string_view utf8) { return ToWide(utf8, 0).value_or(std::wstring()); }

std::string Narrow(std::wstring_view wide) { return ToUtf8(wide, 0).value_or(std::string()); }

}  // namespace zk::win32
