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

// At i: the length of a well-formed UTF-8 sequence (complete), or else of
// the longest start of one, at least one byte, which stands for one U+FFFD.
inline std::size_t Utf8SequenceAt(std::string_view s, std::size_t i, bool& complete) {
  const auto byte = [&s](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const auto in = [](unsigned char b, unsigned char lo, unsigned char hi) { return b >= lo && b <= hi; };
  const unsigned char b0 = byte(i);
  complete = true;
  if (b0 < 0x80) return 1;
  std::size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
  if (in(b0, 0xC2, 0xDF)) {
    n = 2;
  } else if (in(b0, 0xE0, 0xEF)) {
    n = 3;
    if (b0 == 0xE0) lo = 0xA0;  // no overlong forms
    if (b0 == 0xED) hi = 0x9F;  // no surrogates
  } else if (in(b0, 0xF0, 0xF4)) {
    n = 4;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
  } else {
    complete = false;
    return 1;
  }
  std::size_t k = 1;
  for (; k < n && i + k < s.size(); ++k) {
    const unsigned char b = byte(i + k);
    if (k == 1 ? !in(b, lo, hi) : !in(b, 0x80, 0xBF)) break;
  }
  complete = k == n;
  return k;
}

// The code point of one complete sequence, as Utf8SequenceAt finds it.
inline char32_t CodePointOfUtf8(std::string_view sequence) {
  static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t cp = static_cast<unsigned char>(sequence[0]) & kLeadBits[sequence.size()];
  for (std::size_t k = 1; k < sequence.size(); ++k)
    cp = cp << 6 | (static_cast<unsigned char>(sequence[k]) & 0x3F);
  return cp;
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
