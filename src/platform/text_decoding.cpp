#include "platform/text_decoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/codepage932.h"
#include "platform/utf16_text.h"
#include "platform/utf8_text.h"

namespace zk {

namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;

unsigned char ByteAt(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

bool InRange(unsigned char b, unsigned char lo, unsigned char hi) { return b >= lo && b <= hi; }

std::string WithoutNul(std::string s) {
  std::erase(s, '\0');
  return s;
}

}  // namespace

bool IsUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    bool complete = false;
    i += Utf8SequenceAt(s, i, complete);
    if (!complete) return false;
  }
  return true;
}

namespace {

// Code page 932 characters, given one by one, into UTF-8. They are
// converted a run at a time; a run the platform refuses is done character
// by character, each distinct one asked once.
class CodePage932Reader {
 public:
  // What an undecodable two-byte character with an ASCII second byte
  // leaves: in code page 932 text the ASCII byte stands on its own, so a
  // stray lead byte cannot swallow the "e" of "e-stop："; characters made
  // from other encodings are one unit each.
  enum class AsciiTrail { Kept, Replaced };
  explicit CodePage932Reader(AsciiTrail asciiTrail) : asciiTrail_(asciiTrail) {}

  void character(std::string_view bytes) {
    starts_.push_back(pending_.size());
    pending_.append(bytes);
  }
  void codePoint(std::uint32_t cp) {
    flush();
    AppendUtf8(out_, cp);
  }
  std::string finish() {
    flush();
    return WithoutNul(std::move(out_));
  }

 private:
  void flush() {
    if (pending_.empty()) return;
    if (std::optional<std::string> whole = Utf8FromCodePage932(pending_)) {
      out_ += *whole;
    } else {
      starts_.push_back(pending_.size());
      for (std::size_t k = 0; k + 1 < starts_.size(); ++k)
        one(std::string_view(pending_).substr(starts_[k], starts_[k + 1] - starts_[k]));
    }
    pending_.clear();
    starts_.clear();
  }

  void one(std::string_view bytes) {
    unsigned key = static_cast<unsigned>(bytes.size()) << 16 | static_cast<unsigned>(ByteAt(bytes, 0)) << 8;
    if (bytes.size() == 2) key |= ByteAt(bytes, 1);
    auto it = known_.find(key);
    if (it == known_.end())
      it = known_.emplace(key, Utf8FromCodePage932(std::string(bytes)).value_or(std::string())).first;
    if (!it->second.empty()) {
      out_ += it->second;
      return;
    }
    AppendUtf8(out_, kReplacement);
    if (asciiTrail_ == AsciiTrail::Kept && bytes.size() == 2 && ByteAt(bytes, 1) < 0x80) out_ += bytes[1];
  }

  AsciiTrail asciiTrail_;
  std::string out_;
  std::string pending_;
  std::vector<std::size_t> starts_;
  std::unordered_map<unsigned, std::string> known_;  // empty: does not decode
};

bool IsCodePage932Lead(unsigned char b) { return InRange(b, 0x81, 0x9F) || InRange(b, 0xE0, 0xFC); }
bool IsCodePage932Trail(unsigned char b) { return InRange(b, 0x40, 0x7E) || InRange(b, 0x80, 0xFC); }

// A JIS X 0208 character, row and cell each as 0x21..0x7E, as its code page
// 932 bytes; rows beyond JIS X 0208's 84 are none of it.
void JisX0208Character(CodePage932Reader& reader, unsigned char j1, unsigned char j2) {
  if (j1 - 0x20 > 84) {
    reader.codePoint(kReplacement);
    return;
  }
  const unsigned lead = (j1 + 1) / 2 + (j1 <= 0x5E ? 0x70 : 0xB0);
  unsigned trail = j2 + 0x7E;
  if (j1 % 2 == 1) trail = j2 + (j2 >= 0x60 ? 0x20 : 0x1F);
  const char bytes[] = {static_cast<char>(lead), static_cast<char>(trail)};
  reader.character(std::string_view(bytes, 2));
}

// JIS X 0201 katakana 0x21..0x5F: code page 932's single bytes 0xA1..0xDF.
void JisX0201Katakana(CodePage932Reader& reader, unsigned char b) {
  const char byte = static_cast<char>(b + 0x80);
  reader.character(std::string_view(&byte, 1));
}

std::string Utf8FromEucJp(std::string_view s) {
  CodePage932Reader reader(CodePage932Reader::AsciiTrail::Replaced);
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char b = ByteAt(s, i);
    const auto next = [&](std::size_t k, unsigned char lo, unsigned char hi) {
      return i + k < s.size() && InRange(ByteAt(s, i + k), lo, hi);
    };
    if (b < 0x80) {
      reader.character(s.substr(i, 1));
      i += 1;
    } else if (b == 0x8E && next(1, 0xA1, 0xDF)) {
      JisX0201Katakana(reader, ByteAt(s, i + 1) - 0x80);
      i += 2;
    } else if (b == 0x8F && next(1, 0xA1, 0xFE) && next(2, 0xA1, 0xFE)) {
      reader.codePoint(kReplacement);  // JIS X 0212
      i += 3;
    } else if (InRange(b, 0xA1, 0xFE) && next(1, 0xA1, 0xFE)) {
      JisX0208Character(reader, b - 0x80, ByteAt(s, i + 1) - 0x80);
      i += 2;
    } else {
      reader.codePoint(kReplacement);
      i += 1;
    }
  }
  return reader.finish();
}

// ISO-2022-JP with the katakana of its Windows relatives: by escape
// sequence or between SO and SI.
std::string Utf8FromIso2022Jp(std::string_view s) {
  enum class Set { Ascii, Roman, Katakana, JisX0208, JisX0212 };
  struct Designation {
    std::string_view escape;
    Set set;
  };
  static constexpr std::array<Designation, 7> kDesignations = {{
      {"\x1B(B", Set::Ascii},
      {"\x1B(J", Set::Roman},
      {"\x1B(I", Set::Katakana},
      {"\x1B$@", Set::JisX0208},
      {"\x1B$B", Set::JisX0208},
      {"\x1B$(D", Set::JisX0212},
      {"\x1B&@", Set::JisX0208},  // announces the 1990 edition before ESC $ B
  }};
  CodePage932Reader reader(CodePage932Reader::AsciiTrail::Replaced);
  Set set = Set::Ascii;
  bool shiftedOut = false;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char b = ByteAt(s, i);
    if (b == 0x1B) {
      const auto it = std::find_if(kDesignations.begin(), kDesignations.end(),
                                   [&](const Designation& d) { return s.substr(i).starts_with(d.escape); });
      if (it == kDesignations.end()) {
        reader.codePoint(kReplacement);
        i += 1;
      } else {
        if (it->escape != "\x1B&@") set = it->set;
        i += it->escape.size();
      }
      continue;
    }
    if (b == 0x0E || b == 0x0F) {
      shiftedOut = b == 0x0E;
      i += 1;
      continue;
    }
    // Line breaks and other controls stand in every set.
    if (b <= 0x20 || b == 0x7F) {
      reader.character(s.substr(i, 1));
      i += 1;
      continue;
    }
    if (b >= 0x80) {
      reader.codePoint(kReplacement);
      i += 1;
      continue;
    }
    if (shiftedOut || set == Set::Katakana) {
      if (b <= 0x5F)
        JisX0201Katakana(reader, b);
      else
        reader.codePoint(kReplacement);
      i += 1;
    } else if (set == Set::JisX0208 || set == Set::JisX0212) {
      if (i + 1 < s.size() && InRange(ByteAt(s, i + 1), 0x21, 0x7E)) {
        if (set == Set::JisX0208)
          JisX0208Character(reader, b, ByteAt(s, i + 1));
        else
          reader.codePoint(kReplacement);
        i += 2;
      } else {
        reader.codePoint(kReplacement);
        i += 1;
      }
    } else if (set == Set::Roman && (b == 0x5C || b == 0x7E)) {
      reader.codePoint(b == 0x5C ? 0xA5 : 0x203E);  // yen sign, overline
      i += 1;
    } else {
      reader.character(s.substr(i, 1));
      i += 1;
    }
  }
  return reader.finish();
}

std::string Utf8FromUtf16(std::string_view bytes, bool bigEndian) {
  std::string out = Utf8FromUtf16UnitsLossy(Utf16UnitsOfBytes(bytes, bigEndian));
  if (bytes.size() % 2 != 0) AppendUtf8(out, kReplacement);
  return WithoutNul(std::move(out));
}

// Code page 1252's 0x80..0x9F; the five bytes it leaves free stay the C1
// controls of the same value, as Windows reads them.
constexpr std::array<std::uint16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

enum class SingleByte { Ascii, Latin1, Windows1252 };

std::string Utf8FromSingleByte(std::string_view bytes, SingleByte table) {
  std::string out;
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80)
      out += c;
    else if (table == SingleByte::Ascii)
      AppendUtf8(out, kReplacement);
    else if (table == SingleByte::Windows1252 && b <= 0x9F)
      AppendUtf8(out, kWindows1252High[b - 0x80]);
    else
      AppendUtf8(out, b);
  }
  return WithoutNul(std::move(out));
}

std::string Lower(std::string s) {
  for (char& c : s) c = AsciiLower(c);
  return s;
}

enum class Encoding { Utf8, CodePage932, EucJp, Iso2022Jp, Utf16Le, Utf16Be, Latin1, Windows1252, Ascii };

std::optional<Encoding> EncodingNamed(std::string_view charset) {
  struct Name {
    std::string_view name;
    Encoding encoding;
  };
  static constexpr std::array<Name, 27> kNames = {{
      {"utf-8", Encoding::Utf8},
      {"utf8", Encoding::Utf8},
      {"shift_jis", Encoding::CodePage932},
      {"shift-jis", Encoding::CodePage932},
      {"sjis", Encoding::CodePage932},
      {"x-sjis", Encoding::CodePage932},
      {"ms_kanji", Encoding::CodePage932},
      {"csshiftjis", Encoding::CodePage932},
      {"windows-31j", Encoding::CodePage932},
      {"cswindows31j", Encoding::CodePage932},
      {"cp932", Encoding::CodePage932},
      {"ms932", Encoding::CodePage932},
      {"x-ms-cp932", Encoding::CodePage932},
      {"euc-jp", Encoding::EucJp},
      {"x-euc-jp", Encoding::EucJp},
      {"cseucpkdfmtjapanese", Encoding::EucJp},
      {"iso-2022-jp", Encoding::Iso2022Jp},
      {"csiso2022jp", Encoding::Iso2022Jp},
      // Without a byte-order mark UTF-16 is big-endian (RFC 2781).
      {"utf-16", Encoding::Utf16Be},
      {"utf-16be", Encoding::Utf16Be},
      {"utf-16le", Encoding::Utf16Le},
      {"iso-8859-1", Encoding::Latin1},
      {"latin1", Encoding::Latin1},
      {"windows-1252", Encoding::Windows1252},
      {"cp1252", Encoding::Windows1252},
      {"us-ascii", Encoding::Ascii},
      {"ascii", Encoding::Ascii},
  }};
  const auto it =
      std::find_if(kNames.begin(), kNames.end(), [&](const Name& n) { return n.name == charset; });
  if (it == kNames.end()) return std::nullopt;
  return it->encoding;
}

// A page that names no charset the reader knows: UTF-8 when it is, else
// the Japanese code page the program's pages are written in.
std::string Utf8FromUndeclared(const std::string& bytes) {
  return IsUtf8(bytes) ? WithoutNul(bytes) : Utf8FromCodePage932Lossy(bytes);
}

}  // namespace

std::string Utf8FromUtf8Lossy(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    bool complete = false;
    const std::size_t n = Utf8SequenceAt(bytes, i, complete);
    if (complete)
      out.append(bytes, i, n);
    else
      AppendUtf8(out, kReplacement);
    i += n;
  }
  return WithoutNul(std::move(out));
}

std::string Utf8FromCodePage932Lossy(const std::string& bytes) {
  const std::string_view s(bytes);
  CodePage932Reader reader(CodePage932Reader::AsciiTrail::Kept);
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char b = ByteAt(s, i);
    if (IsCodePage932Lead(b)) {
      if (i + 1 < s.size() && IsCodePage932Trail(ByteAt(s, i + 1))) {
        reader.character(s.substr(i, 2));
        i += 2;
      } else {
        reader.codePoint(kReplacement);
        i += 1;
      }
    } else if (b < 0x80 || InRange(b, 0xA1, 0xDF)) {
      reader.character(s.substr(i, 1));
      i += 1;
    } else {
      // 0x80, 0xA0 and 0xFD..0xFF: no character on every system.
      reader.codePoint(kReplacement);
      i += 1;
    }
  }
  return reader.finish();
}

std::string CodePage932FromUtf8Lossy(const std::string& utf8) {
  if (std::optional<std::string> whole = CodePage932FromUtf8(utf8)) return *whole;
  std::string out;
  std::unordered_map<std::string, std::string> known;  // empty: not in the code page
  for (std::size_t i = 0; i < utf8.size();) {
    bool complete = false;
    const std::size_t n = Utf8SequenceAt(utf8, i, complete);
    if (!complete) {
      out += '?';
    } else if (n == 1) {
      out += utf8[i];
    } else {
      const std::string character = utf8.substr(i, n);
      auto it = known.find(character);
      if (it == known.end())
        it = known.emplace(character, CodePage932FromUtf8(character).value_or(std::string())).first;
      out += it->second.empty() ? std::string("?") : it->second;
    }
    i += n;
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
  if (view.starts_with("\xFF\xFE")) return {Utf8FromUtf16(view.substr(2), false), "utf-16le"};
  if (view.starts_with("\xFE\xFF")) return {Utf8FromUtf16(view.substr(2), true), "utf-16be"};
  const std::string charset = Lower(headerCharset);
  const std::optional<Encoding> encoding = EncodingNamed(charset);
  // A charset this reader does not know is still a declared one.
  if (!encoding) return {Utf8FromUndeclared(body), charset};
  switch (*encoding) {
    case Encoding::Utf8:
      return {Utf8FromUtf8Lossy(body), charset};
    case Encoding::CodePage932:
      return {Utf8FromCodePage932Lossy(body), charset};
    case Encoding::EucJp:
      return {Utf8FromEucJp(body), charset};
    case Encoding::Iso2022Jp:
      return {Utf8FromIso2022Jp(body), charset};
    case Encoding::Utf16Le:
      return {Utf8FromUtf16(view, false), charset};
    case Encoding::Utf16Be:
      return {Utf8FromUtf16(view, true), charset};
    case Encoding::Latin1:
      return {Utf8FromSingleByte(body, SingleByte::Latin1), charset};
    case Encoding::Windows1252:
      return {Utf8FromSingleByte(body, SingleByte::Windows1252), charset};
    case Encoding::Ascii:
      return {Utf8FromSingleByte(body, SingleByte::Ascii), charset};
  }
  return {Utf8FromUndeclared(body), charset};
}

}  // namespace zk
