#pragma once

// Small helpers for the program's UTF-8 text, shared by the readers of
// outside input.

#include <cstddef>
#include <string>
#include <string_view>

namespace zk {

// ASCII letters only: other bytes, those of multi-byte characters included, stay.
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Where `what` first occurs in text at or after `from`, ASCII letters matching
// in either case. Other bytes compare exactly, so a match never starts inside
// a multi-byte character.
constexpr std::size_t FindIgnoringAsciiCase(std::string_view text, std::string_view what,
                                            std::size_t from = 0) {
  for (std::size_t i = from; i <= text.size() && what.size() <= text.size() - i; ++i) {
    std::size_t k = 0;
    while (k < what.size() && AsciiLower(text[i + k]) == AsciiLower(what[k])) ++k;
    if (k == what.size()) return i;
  }
  return std::string_view::npos;
}

constexpr bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix) {
  return FindIgnoringAsciiCase(text.substr(0, prefix.size()), prefix) == 0;
}

// Characters, not bytes: continuation bytes are not counted.
constexpr std::size_t CountUtf8Characters(std::string_view utf8) {
  std::size_t n = 0;
  for (char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

// The UTF-8 bytes of one code point.
inline void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace zk
