#include "settings/options_file.h"

#include <charconv>
#include <limits>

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
};

// --- the file ---

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

const OptionKey* FindKey(std::string_view name) {
  for (const OptionKey& key : kKeys)
    if (SameLetters(key.name, name)) return &key;
  return nullptr;
}

void ApplyLine(std::string_view line, Options& options) {
  line = Trim(line);
  if (line.empty() || line.front() == ';' || line.front() == '#' || line.front() == '[') return;
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return;
  const OptionKey* key = FindKey(Trim(line.substr(0, equals)));
  if (!key) return;
  if (!key->read(Trim(line.substr(equals + 1)), options)) key->reset(options);
}

}  // namespace

std::span<const OptionKey> OptionKeys() { return kKeys; }

Options ParseOptionsFile(std::string_view bytes) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  Options options;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find_first_of("\r\n");
    ApplyLine(bytes.substr(0, end), options);
    if (end == std::string_view::npos) break;
    // CR LF is one line end.
    const std::size_t next =
        bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? end + 2 : end + 1;
    bytes.remove_prefix(next);
  }
  return options;
}

std::string OptionsFileBytes(const Options& options) {
  std::string bytes;
  for (const OptionKey& key : kKeys) {
    bytes += key.name;
    bytes += '=';
    bytes += key.write(options);
    bytes += "\r\n";
  }
  return bytes;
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
