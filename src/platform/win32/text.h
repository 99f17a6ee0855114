#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zk::win32 {

// Strict conversions: nullopt when the input is not valid UTF-8 / UTF-16.
std::optional<std::wstring> WideFromUtf8(std::string_view utf8);
std::optional<std::string> Utf8FromWide(std::wstring_view wide);

// For texts shown on screen: invalid sequences become U+FFFD.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

}  // namespace zk::win32
