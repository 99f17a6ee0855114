#include "settings/options_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <limits>
#include <map>
#include <type_traits>
#include <vector>

#include "platform/codepage932.h"
#include "platform/services.h"
#include "platform/text_decoding.h"
#include "platform/utf16_text.h"
#include "platform/utf8_text.h"
#include "settings/hot_key_setting.h"

namespace zk {

namespace {

// --- the parts of a key's row ---

bool ParseInteger(std::string_view text, long long& value) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return false;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end;
}

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

template <int Options::*Field, int Min, int Max>
bool ReadRange(std::string_view text, Options& options) {
  long long value = 0;
  if (!ParseInteger(text, value) || value < Min || value > Max) return false;
  options.*Field = static_cast<int>(value);
  return true;
}

template <int Options::*Field, int... Allowed>
bool ReadChoice(std::string_view text, Options& options) {
  long long value = 0;
  if (!ParseInteger(text, value) || ((value != Allowed) && ...)) return false;
  options.*Field = static_cast<int>(value);
  return true;
}

template <int Options::*Field>
std::string WriteInteger(const Options& options) {
  return std::to_string(options.*Field);
}

// 1 or 0; "true" and "false" (any letter case) are read too.
template <bool Options::*Field>
bool ReadFlag(std::string_view text, Options& options) {
  if (text == "1" || SameLetters(text, "true")) {
    options.*Field = true;
  } else if (text == "0" || SameLetters(text, "false")) {
    options.*Field = false;
  } else {
    return false;
  }
  return true;
}

template <bool Options::*Field>
std::string WriteFlag(const Options& options) {
  return options.*Field ? "1" : "0";
}

template <auto Field>
void Reset(Options& options) {
  options.*Field = Options{}.*Field;
}

// A value that names no combination is kept as it stands, so that writing
// the file back loses nothing the user typed.
bool ReadHotKey(std::string_view text, Options& options) {
  const HotKeySetting setting = HotKeyFromOption(std::string(text));
  options.hotKey = setting.hotKey;
  options.hotKeyUnread.reset();
  if (!setting.understood) options.hotKeyUnread = std::string(text);
  return true;
}

std::string WriteHotKey(const Options& options) {
  return options.hotKeyUnread ? *options.hotKeyUnread : HotKeyOptionValue(options.hotKey);
}

void ResetHotKey(Options& options) {
  options.hotKey = Options{}.hotKey;
  options.hotKeyUnread.reset();
}

constexpr std::string_view kScreenChoiceNames[] = {"primary", "pointer", "all"};

bool ReadScreens(std::string_view text, Options& options) {
  for (std::size_t i = 0; i < std::size(kScreenChoiceNames); ++i) {
    if (!SameLetters(text, kScreenChoiceNames[i])) continue;
    options.screens = static_cast<ScreenChoice>(i);
    return true;
  }
  return false;
}

std::string WriteScreens(const Options& options) {
  return std::string(kScreenChoiceNames[static_cast<std::size_t>(options.screens)]);
}

bool ReadLogicalPixels(std::string_view text, Options& options) {
  long long value = 0;
  if (!ParseInteger(text, value) || value < 0 || value > 2) return false;
  options.logicalPixels = static_cast<LogicalPixels>(value);
  return true;
}

std::string WriteLogicalPixels(const Options& options) {
  return std::to_string(static_cast<int>(options.logicalPixels));
}

// Any text to the end of the line, ';' and '=' included; the blanks around
// it go as every value's do.
template <std::string Options::*Field>
bool ReadText(std::string_view text, Options& options) {
  options.*Field = std::string(text);
  return true;
}

template <std::string Options::*Field>
std::string WriteText(const Options& options) {
  return options.*Field;
}

constexpr OptionKey kKeys[] = {
    {"LoupeShown", &ReadFlag<&Options::loupeShown>, &WriteFlag<&Options::loupeShown>,
     &Reset<&Options::loupeShown>},
    {"LoupeZoom", &ReadChoice<&Options::loupeZoom, 2, 4, 8, 16, 32>, &WriteInteger<&Options::loupeZoom>,
     &Reset<&Options::loupeZoom>},
    {"SnapToEdges", &ReadFlag<&Options::snapToEdges>, &WriteFlag<&Options::snapToEdges>,
     &Reset<&Options::snapToEdges>},
    {"SnapTolerance", &ReadRange<&Options::snapTolerance, kSnapToleranceRange.min, kSnapToleranceRange.max>,
     &WriteInteger<&Options::snapTolerance>, &Reset<&Options::snapTolerance>},
    {"SnapRadius", &ReadRange<&Options::snapRadius, kSnapRadiusRange.min, kSnapRadiusRange.max>,
     &WriteInteger<&Options::snapRadius>, &Reset<&Options::snapRadius>},
    {kHotKeyOption, &ReadHotKey, &WriteHotKey, &ResetHotKey},
    {"LiveReadout", &ReadFlag<&Options::liveReadout>, &WriteFlag<&Options::liveReadout>,
     &Reset<&Options::liveReadout>},
    {"DragToMeasure", &ReadFlag<&Options::dragToMeasure>, &WriteFlag<&Options::dragToMeasure>,
     &Reset<&Options::dragToMeasure>},
    {"GapTrace", &ReadFlag<&Options::gapTrace>, &WriteFlag<&Options::gapTrace>, &Reset<&Options::gapTrace>},
    {"Screens", &ReadScreens, &WriteScreens, &Reset<&Options::screens>},
    {"LogicalPixels", &ReadLogicalPixels, &WriteLogicalPixels, &Reset<&Options::logicalPixels>},
    {"CopyFormat", &ReadText<&Options::copyFormat>, &WriteText<&Options::copyFormat>,
     &Reset<&Options::copyFormat>},
    {"CopyFormatRect", &ReadText<&Options::copyFormatRect>, &WriteText<&Options::copyFormatRect>,
     &Reset<&Options::copyFormatRect>},
};

// --- the file ---

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr std::string_view kCrLf = "\r\n";

// The file's lines are read and edited in its own code units: bytes for
// UTF-8 and code page 932, whose lead and trail bytes are never one of the
// ASCII characters a line is made of ('=', blanks, line ends, ';', '#'),
// and UTF-16 units for UTF-16.
template <typename Unit>
using Units = std::basic_string_view<Unit>;

template <typename Unit>
bool IsBlank(Unit c) {
  return c == ' ' || c == '\t';
}

template <typename Unit>
bool NameIs(std::string_view name, Units<Unit> units) {
  if (name.size() != units.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto unit = static_cast<std::make_unsigned_t<Unit>>(units[i]);
    if (unit >= 0x80 || AsciiLower(static_cast<char>(unit)) != AsciiLower(name[i])) return false;
  }
  return true;
}

template <typename Unit>
const OptionKey* FindKey(Units<Unit> name) {
  for (const OptionKey& key : kKeys)
    if (NameIs(key.name, name)) return &key;
  return nullptr;
}

// A monitor's own factor is a family of keys, one a monitor:
// "CalibrationFactor." and the monitor's key. The monitor's key of such a
// name, "" for a name of no monitor's factor.
template <typename Unit>
std::string MonitorOfFactorKey(Units<Unit> name) {
  const std::string_view prefix = kMonitorFactorKeyPrefix;
  if (name.size() <= prefix.size() || !NameIs(prefix, name.substr(0, prefix.size()))) return {};
  std::string key;
  for (const Unit u : name.substr(prefix.size())) {
    const auto unit = static_cast<std::make_unsigned_t<Unit>>(u);
    if (unit >= 0x80) return {};
    const char c = static_cast<char>(unit);
    const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                         c == '.' || c == '_' || c == '-';
    if (!allowed) return {};
    key += c;
  }
  return key;
}

// A line's key and where its value lies in the line, blanks around it left
// out (an empty value: right after the '='). No key and no monitor: the
// line sets nothing.
struct KeyLine {
  const OptionKey* key = nullptr;
  std::string monitor;  // a monitor's own factor: that monitor's key
  std::size_t valueBegin = 0;
  std::size_t valueEnd = 0;
};

template <typename Unit>
KeyLine ReadKeyLine(Units<Unit> line) {
  std::size_t begin = 0;
  while (begin < line.size() && IsBlank(line[begin])) ++begin;
  if (begin == line.size() || line[begin] == ';' || line[begin] == '#' || line[begin] == '[') return {};
  const std::size_t equals = line.find(Unit('='), begin);
  if (equals == Units<Unit>::npos) return {};
  std::size_t nameEnd = equals;
  while (nameEnd > begin && IsBlank(line[nameEnd - 1])) --nameEnd;
  const Units<Unit> name = line.substr(begin, nameEnd - begin);
  KeyLine result{FindKey(name), {}, equals + 1, line.size()};
  if (!result.key) result.monitor = MonitorOfFactorKey(name);
  while (result.valueBegin < result.valueEnd && IsBlank(line[result.valueBegin])) ++result.valueBegin;
  while (result.valueEnd > result.valueBegin && IsBlank(line[result.valueEnd - 1])) --result.valueEnd;
  if (result.valueBegin == result.valueEnd) result.valueBegin = result.valueEnd = equals + 1;
  return result;
}

template <typename Unit>
bool IsLineEnd(Unit c) {
  return c == '\r' || c == '\n';
}

// Calls visit(offset, line) for each line of a text (its byte-order mark
// taken off), its line end left out: CR LF, LF and CR each end one.
template <typename Unit, typename Visit>
void ForEachLine(Units<Unit> text, Visit visit) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = pos;
    while (end < text.size() && !IsLineEnd(text[end])) ++end;
    visit(pos, text.substr(pos, end - pos));
    if (end == text.size()) break;
    pos = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? end + 2 : end + 1;
  }
}

// The file's own line end (its first), CR LF when it has none.
template <typename Unit>
std::string_view LineEndOf(Units<Unit> text) {
  std::size_t end = 0;
  while (end < text.size() && !IsLineEnd(text[end])) ++end;
  if (end == text.size()) return kCrLf;
  if (text[end] == '\n') return "\n";
  return end + 1 < text.size() && text[end + 1] == '\n' ? kCrLf : "\r";
}

// "Key=Value" and its line end, in UTF-8.
std::string KeyLineText(const OptionKey& key, const Options& options, std::string_view lineEnd) {
  return std::string(key.name) + "=" + key.write(options) + std::string(lineEnd);
}

bool Changed(const OptionKey& key, const Options& before, const Options& after) {
  return key.write(before) != key.write(after);
}

std::string FactorLineText(std::string_view monitor, std::string_view factor, std::string_view lineEnd) {
  return std::string(kMonitorFactorKeyPrefix) + std::string(monitor) + "=" + std::string(factor) +
         std::string(lineEnd);
}

// The monitors whose own factor differs after from before, and what it is
// after (nullopt: none, the box's factor).
struct FactorChange {
  std::string monitor;
  std::optional<std::string> after;
};

std::vector<FactorChange> FactorChanges(const MonitorFactors& before, const MonitorFactors& after) {
  std::vector<FactorChange> changes;
  for (const auto& [monitor, text] : after.byKey) {
    const std::string* was = before.find(monitor);
    if (!was || *was != text) changes.push_back({monitor, text});
  }
  for (const auto& [monitor, text] : before.byKey)
    if (!after.find(monitor)) changes.push_back({monitor, std::nullopt});
  return changes;
}

// A text in the file's units, from the program's UTF-8.
template <typename Unit>
using Encode = std::basic_string<Unit> (*)(std::string_view utf8);

std::string AsUtf8(std::string_view utf8) { return std::string(utf8); }
std::string AsCodePage932(std::string_view utf8) { return CodePage932FromUtf8Lossy(std::string(utf8)); }
std::u16string AsUtf16(std::string_view utf8) { return Utf16UnitsFromUtf8Lossy(utf8); }

template <typename Unit>
std::basic_string<Unit> EditText(Units<Unit> text, const Options& before, const Options& after,
                                 Encode<Unit> encode) {
  // The value of the line that counts for each key, as offsets in units.
  struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool found = false;
  };
  std::array<Span, std::size(kKeys)> spans{};
  std::map<std::string, Span, MonitorKeyLess> factorSpans;
  ForEachLine(text, [&](std::size_t offset, Units<Unit> line) {
    const KeyLine found = ReadKeyLine(line);
    const Span span{offset + found.valueBegin, offset + found.valueEnd, true};
    if (found.key) {
      spans[static_cast<std::size_t>(found.key - kKeys)] = span;
    } else if (!found.monitor.empty()) {
      factorSpans[found.monitor] = span;
    }
  });

  struct Replacement {
    Span span;
    std::basic_string<Unit> value;
  };
  std::vector<Replacement> replacements;
  std::string appended;  // UTF-8 lines for the keys without one
  const std::string_view lineEnd = LineEndOf(text);
  for (std::size_t i = 0; i < std::size(kKeys); ++i) {
    const OptionKey& key = kKeys[i];
    if (!Changed(key, before, after)) continue;
    if (spans[i].found) {
      replacements.push_back({spans[i], encode(key.write(after))});
    } else {
      appended += KeyLineText(key, after, lineEnd);
    }
  }
  // A factor returned to the box's keeps its line, emptied: an empty value
  // is no factor, and the lines around it stay as they were.
  for (const FactorChange& change : FactorChanges(before.monitorFactors, after.monitorFactors)) {
    const auto line = factorSpans.find(change.monitor);
    if (line != factorSpans.end()) {
      replacements.push_back({line->second, encode(change.after.value_or(""))});
    } else if (change.after) {
      appended += FactorLineText(change.monitor, *change.after, lineEnd);
    }
  }
  std::sort(replacements.begin(), replacements.end(),
            [](const Replacement& a, const Replacement& b) { return a.span.begin < b.span.begin; });

  std::basic_string<Unit> out;
  std::size_t pos = 0;
  for (const Replacement& r : replacements) {
    out.append(text.substr(pos, r.span.begin - pos));
    out += r.value;
    pos = r.span.end;
  }
  out.append(text.substr(pos));
  if (!appended.empty()) {
    if (!out.empty() && !IsLineEnd(out.back())) out += encode(lineEnd);
    out += encode(appended);
  }
  return out;
}

// UTF-8 with U+FFFD for what is none, its NULs kept: a NUL is no part of
// a value.
std::string Utf8KeepingNuls(std::string_view bytes) {
  std::string text;
  for (std::size_t pos = 0;;) {
    const std::size_t nul = std::min(bytes.find('\0', pos), bytes.size());
    text += Utf8FromUtf8Lossy(std::string(bytes.substr(pos, nul - pos)));
    if (nul == bytes.size()) return text;
    text += '\0';
    pos = nul + 1;
  }
}

// The file's text in UTF-8 without its byte-order mark. A file in none of
// the encodings is read as well as it goes: after a UTF-16 mark as UTF-16,
// else as UTF-8.
std::string Utf8TextOf(std::string_view bytes) {
  const std::optional<OptionsFileEncoding> encoding = OptionsFileEncodingOf(bytes);
  if (encoding == OptionsFileEncoding::CodePage932)
    return Utf8FromCodePage932(std::string(bytes)).value_or(std::string());
  const bool bigEndian = bytes.starts_with(kUtf16BeMark);
  if (bigEndian || bytes.starts_with(kUtf16LeMark))
    return Utf8FromUtf16UnitsLossy(Utf16UnitsOfBytes(bytes.substr(2), bigEndian));
  if (bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
  return encoding ? std::string(bytes) : Utf8KeepingNuls(bytes);
}

}  // namespace

std::span<const OptionKey> OptionKeys() { return kKeys; }

std::optional<OptionsFileEncoding> OptionsFileEncodingOf(std::string_view bytes) {
  const bool bigEndian = bytes.starts_with(kUtf16BeMark);
  if (bigEndian || bytes.starts_with(kUtf16LeMark)) {
    const std::string_view body = bytes.substr(2);
    const std::u16string units = Utf16UnitsOfBytes(body, bigEndian);
    if (body.size() % 2 != 0 || units.find(u'\0') != std::u16string::npos || !Utf8FromUtf16Units(units))
      return std::nullopt;
    return bigEndian ? OptionsFileEncoding::Utf16Be : OptionsFileEncoding::Utf16Le;
  }
  // No text file holds a NUL: these are UTF-16 without a mark, or no text.
  if (bytes.find('\0') != std::string_view::npos) return std::nullopt;
  if (bytes.starts_with(kUtf8Mark))
    return IsUtf8(bytes.substr(kUtf8Mark.size())) ? std::optional(OptionsFileEncoding::Utf8) : std::nullopt;
  if (IsUtf8(bytes)) return OptionsFileEncoding::Utf8;
  if (Utf8FromCodePage932(std::string(bytes))) return OptionsFileEncoding::CodePage932;
  return std::nullopt;
}

Options ParseOptionsFile(std::string_view bytes) {
  Options options;
  const std::string text = Utf8TextOf(bytes);
  ForEachLine(std::string_view(text), [&](std::size_t, std::string_view line) {
    const KeyLine found = ReadKeyLine(line);
    const std::string_view value = line.substr(found.valueBegin, found.valueEnd - found.valueBegin);
    if (found.key) {
      if (!found.key->read(value, options)) found.key->reset(options);
    } else if (!found.monitor.empty()) {
      // A value that is no factor leaves the monitor on the box's.
      const bool valid = MonitorFactorValue(value).has_value();
      options.monitorFactors.set(found.monitor, valid ? std::optional<std::string>(value) : std::nullopt);
    }
  });
  return options;
}

std::string OptionsFileBytes(const Options& options) {
  std::string bytes;
  for (const OptionKey& key : kKeys) bytes += KeyLineText(key, options, kCrLf);
  for (const auto& [monitor, factor] : options.monitorFactors.byKey)
    bytes += FactorLineText(monitor, factor, kCrLf);
  return bytes;
}

bool OptionsDiffer(const Options& before, const Options& after) {
  for (const OptionKey& key : kKeys)
    if (Changed(key, before, after)) return true;
  return !FactorChanges(before.monitorFactors, after.monitorFactors).empty();
}

std::optional<std::string> EditOptionsFile(std::string_view bytes, const Options& before,
                                           const Options& after) {
  const std::optional<OptionsFileEncoding> encoding = OptionsFileEncodingOf(bytes);
  if (!encoding) return std::nullopt;
  switch (*encoding) {
    case OptionsFileEncoding::Utf8: {
      const std::size_t mark = bytes.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
      return std::string(bytes.substr(0, mark)) + EditText(bytes.substr(mark), before, after, &AsUtf8);
    }
    case OptionsFileEncoding::CodePage932:
      return EditText(bytes, before, after, &AsCodePage932);
    case OptionsFileEncoding::Utf16Le:
    case OptionsFileEncoding::Utf16Be: {
      const bool bigEndian = *encoding == OptionsFileEncoding::Utf16Be;
      const std::u16string units = Utf16UnitsOfBytes(bytes.substr(2), bigEndian);
      return std::string(bytes.substr(0, 2)) +
             BytesOfUtf16Units(EditText(std::u16string_view(units), before, after, &AsUtf16), bigEndian);
    }
  }
  return std::nullopt;
}

Options ReadOptionsFile(Services& services, const std::string& folder) {
  const std::optional<std::string> bytes =
      services.readFileBytes(folder + kOptionsFileName, kMaxOptionsFileBytes);
  return bytes ? ParseOptionsFile(*bytes) : Options{};
}

bool WriteOptionsFile(Services& services, const std::string& folder, const Options& options) {
  return services.replaceFileBytes(folder + kOptionsFileName, OptionsFileBytes(options));
}

}  // namespace zk
