#include "platform/text_decoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/codepage932.h"
#include "platform/utf8_text.h"

namespace zk {

namespace {

void AppendUtf8(std::string& out, std::uint32_t cp) {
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

// Length of the well-formed UTF-8 sequence at i, or 0.
std::size_t Utf8SequenceAt(const std::string& s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  if (b0 < 0x80) return 1;
  std::size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3;
    if (b0 == 0xE0) lo = 0xA0;  // no overlong forms
    if (b0 == 0xED) hi = 0x9F;  // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  return n;
}

bool IsCodePage932Lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

std::string Utf8FromUtf16Lossy(std::string_view bytes, bool bigEndian) {
  std::string out;
  const std::size_t units = bytes.size() / 2;
  const auto unit = [&](std::size_t k) -> std::uint32_t {
    const auto a = static_cast<unsigned char>(bytes[2 * k]);
    const auto b = static_cast<unsigned char>(bytes[2 * k + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  for (std::size_t k = 0; k < units; ++k) {
    const std::uint32_t u = unit(k);
    if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units && unit(k + 1) >= 0xDC00 && unit(k + 1) <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (unit(k + 1) - 0xDC00));
      ++k;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      out += '?';
    } else {
      AppendUtf8(out, u);
    }
  }
  if (bytes.size() % 2 != 0) out += '?';
  return out;
}

std::string Utf8FromLatin1(const std::string& bytes, bool asciiOnly) {
  std::string out;
  for (unsigned char b : bytes) {
    if (asciiOnly && b >= 0x80)
      out += '?';
    else
      AppendUtf8(out, b);
  }
  return out;
}

std::string Lower(std::string s) {
  for (char& c : s) c = AsciiLower(c);
  return s;
}

enum class Encoding { Utf8, CodePage932, Utf16Le, Utf16Be, Latin1, Ascii };

std::optional<Encoding> EncodingNamed(const std::string& charset) {
  static constexpr std::array<std::string_view, 10> kCodePage932 = {
      "shift_jis", "shift-jis", "sjis",     "x-sjis",     "windows-31j",
      "cp932",     "ms932",     "ms_kanji", "csshiftjis", "x-ms-cp932"};
  if (charset == "utf-8" || charset == "utf8") return Encoding::Utf8;
  if (std::find(kCodePage932.begin(), kCodePage932.end(), charset) != kCodePage932.end())
    return Encoding::CodePage932;
  if (charset == "utf-16le" || charset == "utf-16") return Encoding::Utf16Le;
  if (charset == "utf-16be") return Encoding::Utf16Be;
  if (charset == "iso-8859-1" || charset == "latin1" || charset == "windows-1252") return Encoding::Latin1;
  if (charset == "us-ascii" || charset == "ascii") return Encoding::Ascii;
  return std::nullopt;
}

}  // namespace

std::string Utf8FromUtf8Lossy(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t n = Utf8SequenceAt(bytes, i);
    if (n == 0) {
      out += '?';
      ++i;
    } else {
      out.append(bytes, i, n);
      i += n;
    }
  }
  return out;
}

std::string Utf8FromCodePage932Lossy(const std::string& bytes) {
  if (std::optional<std::string> whole = Utf8FromCodePage932(bytes)) return *whole;
  // Character by character, so that one bad byte costs one "?".
  std::string out;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    const std::size_t n = IsCodePage932Lead(b) && i + 1 < bytes.size() ? 2 : 1;
    if (std::optional<std::string> one = Utf8FromCodePage932(bytes.substr(i, n))) {
      out += *one;
      i += n;
    } else {
      out += '?';
      ++i;
    }
  }
  return out;
}

std::string CharsetOfContentType(const std::string& contentType) {
  const std::string lower = Lower(contentType);
  std::size_t at = 0;
  while ((at = lower.find("charset", at)) != std::string::npos) {
    const bool starts = at == 0 || lower[at - 1] == ';' || lower[at - 1] == ' ' || lower[at - 1] == '\t';
    std::size_t i = at + 7;
    at = i;
    if (!starts) continue;
    while (i < lower.size() && (lower[i] == ' ' || lower[i] == '\t')) ++i;
    if (i >= lower.size() || lower[i] != '=') continue;
    ++i;
    while (i < lower.size() && (lower[i] == ' ' || lower[i] == '\t')) ++i;
    std::string value;
    if (i < lower.size() && lower[i] == '"') {
      const std::size_t end = lower.find('"', i + 1);
      value = lower.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
    } else {
      const std::size_t end = lower.find_first_of("; \t", i);
      value = lower.substr(i, end == std::string::npos ? std::string::npos : end - i);
    }
    return value;
  }
  return {};
}

DecodedBody DecodeHttpBody(const std::string& body, const std::string& headerCharset) {
  const std::string_view view(body);
  if (view.starts_with("\xEF\xBB\xBF")) return {Utf8FromUtf8Lossy(body.substr(3)), "utf-8"};
  if (view.starts_with("\xFF\xFE")) return {Utf8FromUtf16Lossy(view.substr(2), false), "utf-16le"};
  if (view.starts_with("\xFE\xFF")) return {Utf8FromUtf16Lossy(view.substr(2), true), "utf-16be"};
  const std::string charset = Lower(headerCharset);
  // A charset this client does not know is still a declared one; its text
  // is read as UTF-8.
  switch (EncodingNamed(charset).value_or(Encoding::Utf8)) {
    case Encoding::Utf8:
      return {Utf8FromUtf8Lossy(body), charset};
    case Encoding::CodePage932:
      return {Utf8FromCodePage932Lossy(body), charset};
    case Encoding::Utf16Le:
      return {Utf8FromUtf16Lossy(view, false), charset};
    case Encoding::Utf16Be:
      return {Utf8FromUtf16Lossy(view, true), charset};
    case Encoding::Latin1:
      return {Utf8FromLatin1(body, false), charset};
    case Encoding::Ascii:
      return {Utf8FromLatin1(body, true), charset};
  }
  return {Utf8FromUtf8Lossy(body), charset};
}

}  // namespace zk
