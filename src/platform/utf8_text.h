#pragma once

// Small helpers for the program's UTF-8 text, shared by the readers of
// outside input.

#include <cstddef>
#include <string_view>

namespace zk {

// ASCII letters only: other bytes, those of multi-byte characters included, stay.
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Characters, not bytes: continuation bytes are not counted.
constexpr std::size_t CountUtf8Characters(std::string_view utf8) {
  std::size_t n = 0;
  for (char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace zk
