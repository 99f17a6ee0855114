#pragma once

#include <string>
#include <string_view>

namespace zk {

// A text as Notepad saves it "Unicode" (little endian) or "Unicode big
// endian": its byte-order mark, then two bytes a unit.
inline std::string Utf16FileBytes(std::u16string_view text, bool bigEndian = false) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

}  // namespace zk
