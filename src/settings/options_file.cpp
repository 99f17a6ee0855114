#include "settings/options_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <limits>
#include <vector>

#include "platform/services.h"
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
};

// --- the file ---

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kCrLf = "\r\n";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

const OptionKey* FindKey(std::string_view name) {
  for (const OptionKey& key : kKeys)
    if (SameLetters(key.name, name)) return &key;
  return nullptr;
}

// A line's key and where its value lies in the line, blanks around it left
// out (an empty value: right after the '='). No key: the line sets nothing.
struct KeyLine {
  const OptionKey* key = nullptr;
  std::size_t valueBegin = 0;
  std::size_t valueEnd = 0;
};

KeyLine ReadKeyLine(std::string_view line) {
  std::size_t begin = 0;
  while (begin < line.size() && IsBlank(line[begin])) ++begin;
  if (begin == line.size() || line[begin] == ';' || line[begin] == '#' || line[begin] == '[') return {};
  const std::size_t equals = line.find('=', begin);
  if (equals == std::string_view::npos) return {};
  std::size_t nameEnd = equals;
  while (nameEnd > begin && IsBlank(line[nameEnd - 1])) --nameEnd;
  KeyLine result{FindKey(line.substr(begin, nameEnd - begin)), equals + 1, line.size()};
  while (result.valueBegin < result.valueEnd && IsBlank(line[result.valueBegin])) ++result.valueBegin;
  while (result.valueEnd > result.valueBegin && IsBlank(line[result.valueEnd - 1])) --result.valueEnd;
  if (result.valueBegin == result.valueEnd) result.valueBegin = result.valueEnd = equals + 1;
  return result;
}

// Calls visit(offset, line) for each line after the byte-order mark, its
// line end left out: CR LF, LF and CR each end one.
template <typename Visit>
void ForEachLine(std::string_view bytes, Visit visit) {
  std::size_t pos = bytes.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  while (pos < bytes.size()) {
    const std::size_t end = std::min(bytes.find_first_of("\r\n", pos), bytes.size());
    visit(pos, bytes.substr(pos, end - pos));
    if (end == bytes.size()) break;
    pos = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? end + 2 : end + 1;
  }
}

void AppendLine(std::string& out, const OptionKey& key, const Options& options, std::string_view lineEnd) {
  out += key.name;
  out += '=';
  out += key.write(options);
  out += lineEnd;
}

bool Changed(const OptionKey& key, const Options& before, const Options& after) {
  return key.write(before) != key.write(after);
}

// The file's own line end (its first), CR LF when it has none.
std::string_view LineEndOf(std::string_view bytes) {
  const std::size_t end = bytes.find_first_of("\r\n");
  if (end == std::string_view::npos) return kCrLf;
  if (bytes[end] == '\n') return "\n";
  return end + 1 < bytes.size() && bytes[end + 1] == '\n' ? kCrLf : "\r";
}

}  // namespace

std::span<const OptionKey> OptionKeys() { return kKeys; }

Options ParseOptionsFile(std::string_view bytes) {
  Options options;
  ForEachLine(bytes, [&](std::size_t, std::string_view line) {
    const KeyLine found = ReadKeyLine(line);
    if (!found.key) return;
    const std::string_view value = line.substr(found.valueBegin, found.valueEnd - found.valueBegin);
    if (!found.key->read(value, options)) found.key->reset(options);
  });
  return options;
}

std::string OptionsFileBytes(const Options& options) {
  std::string bytes;
  for (const OptionKey& key : kKeys) AppendLine(bytes, key, options, kCrLf);
  return bytes;
}

bool OptionsDiffer(const Options& before, const Options& after) {
  for (const OptionKey& key : kKeys)
    if (Changed(key, before, after)) return true;
  return false;
}

std::string EditOptionsFile(std::string_view bytes, const Options& before, const Options& after) {
  // The value of the line that counts for each key, as offsets in bytes.
  struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool found = false;
  };
  std::array<Span, std::size(kKeys)> spans{};
  ForEachLine(bytes, [&](std::size_t offset, std::string_view line) {
    const KeyLine found = ReadKeyLine(line);
    if (found.key)
      spans[static_cast<std::size_t>(found.key - kKeys)] = {offset + found.valueBegin,
                                                            offset + found.valueEnd, true};
  });

  struct Replacement {
    Span span;
    std::string value;
  };
  std::vector<Replacement> replacements;
  std::string appended;
  const std::string_view lineEnd = LineEndOf(bytes);
  for (std::size_t i = 0; i < std::size(kKeys); ++i) {
    const OptionKey& key = kKeys[i];
    if (!Changed(key, before, after)) continue;
    if (spans[i].found) {
      replacements.push_back({spans[i], key.write(after)});
    } else {
      AppendLine(appended, key, after, lineEnd);
    }
  }
  std::sort(replacements.begin(), replacements.end(),
            [](const Replacement& a, const Replacement& b) { return a.span.begin < b.span.begin; });

  std::string out;
  std::size_t pos = 0;
  for (const Replacement& r : replacements) {
    out.append(bytes.substr(pos, r.span.begin - pos));
    out += r.value;
    pos = r.span.end;
  }
  out.append(bytes.substr(pos));
  if (!appended.empty()) {
    const bool lineOpen = out.size() > (out.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0) &&
                          out.back() != '\r' && out.back() != '\n';
    if (lineOpen) out += lineEnd;
    out += appended;
  }
  return out;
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
