#include "platform/utf16_text.h"

#include <cstdint>

#include "platform/utf8_text.h"

namespace zk {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsLead(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsTrail(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out += static_cast<char16_t>(cp);
    return;
  }
  cp -= 0x10000;
  out += static_cast<char16_t>(0xD800 + (cp >> 10));
  out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
}

// Both directions a character at a time; false where the lossy forms put
// U+FFFD.
template <typename Append>
bool EachCodePointOfUtf16(std::u16string_view units, Append append) {
  bool exact = true;
  for (std::size_t k = 0; k < units.size(); ++k) {
    const char32_t u = units[k];
    if (IsLead(u) && k + 1 < units.size() && IsTrail(units[k + 1])) {
      append(0x10000 + ((u - 0xD800) << 10) + (units[k + 1] - 0xDC00));
      ++k;
    } else if (IsLead(u) || IsTrail(u)) {
      append(kReplacement);
      exact = false;
    } else {
      append(u);
    }
  }
  return exact;
}

// The well-formed sequences of UTF-8 (Utf8SequenceAt's); one cut short or
// ill-formed is one U+FFFD for its longest valid start.
template <typename Append>
bool EachCodePointOfUtf8(std::string_view s, Append append) {
  bool exact = true;
  for (std::size_t i = 0; i < s.size();) {
    bool complete = false;
    const std::size_t n = Utf8SequenceAt(s, i, complete);
    append(complete ? CodePointOfUtf8(s.substr(i, n)) : kReplacement);
    exact = exact && complete;
    i += n;
  }
  return exact;
}

}  // namespace

std::optional<std::string> Utf8FromUtf16Units(std::u16string_view units) {
  std::string out;
  if (!EachCodePointOfUtf16(units, [&out](char32_t cp) { AppendUtf8(out, cp); })) return std::nullopt;
  return out;
}

std::string Utf8FromUtf16UnitsLossy(std::u16string_view units) {
  std::string out;
  EachCodePointOfUtf16(units, [&out](char32_t cp) { AppendUtf8(out, cp); });
  return out;
}

std::optional<std::u16string> Utf16UnitsFromUtf8(std::string_view utf8) {
  std::u16string out;
  if (!EachCodePointOfUtf8(utf8, [&out](char32_t cp) { AppendUtf16(out, cp); })) return std::nullopt;
  return out;
}

std::u16string Utf16UnitsFromUtf8Lossy(std::string_view utf8) {
  std::u16string out;
  EachCodePointOfUtf8(utf8, [&out](char32_t cp) { AppendUtf16(out, cp); });
  return out;
}

std::u16string Utf16UnitsOfBytes(std::string_view bytes, bool bigEndian) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t k = 0; k < units.size(); ++k) {
    const auto a = static_cast<unsigned char>(bytes[2 * k]);
    const auto b = static_cast<unsigned char>(bytes[2 * k + 1]);
    units[k] = static_cast<char16_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
  }
  return units;
}

std::string BytesOfUtf16Units(std::u16string_view units, bool bigEndian) {
  std::string bytes;
  bytes.reserve(units.size() * 2);
  for (const char16_t u : units) {
    const auto high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

}  // namespace zk
