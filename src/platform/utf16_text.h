#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zk {

// UTF-16 code units and UTF-8, both ways, for text kept in UTF-16 outside
// the Win32 boundary (a file Notepad saved as "Unicode"). The exact forms
// fail on a lone surrogate or on bytes that are no UTF-8; the lossy one
// puts U+FFFD for each.
std::optional<std::string> Utf8FromUtf16Units(std::u16string_view units);
std::string Utf8FromUtf16UnitsLossy(std::u16string_view units);
std::optional<std::u16string> Utf16UnitsFromUtf8(std::string_view utf8);
std::u16string Utf16UnitsFromUtf8Lossy(std::string_view utf8);

// The units of bytes in either byte order (an odd last byte left out), and
// back.
std::u16string Utf16UnitsOfBytes(std::string_view bytes, bool bigEndian);
std::string BytesOfUtf16Units(std::u16string_view units, bool bigEndian);

}  // namespace zk
