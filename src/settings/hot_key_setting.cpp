#include "settings/hot_key_setting.h"

#include <array>
#include <utility>
#include <vector>

#include "platform/utf8_text.h"

namespace zk {

namespace {

struct NamedKey {
  const char* name;
  int key;
  bool standsAlone;  // takes nothing another program types or moves with
};

// Virtual-key numbers of the window system.
constexpr std::array<NamedKey, 13> kNamedKeys{{
    {"Space", 0x20, false},
    {"PageUp", 0x21, false},
    {"PageDown", 0x22, false},
    {"End", 0x23, false},
    {"Home", 0x24, false},
    {"Left", 0x25, false},
    {"Up", 0x26, false},
    {"Right", 0x27, false},
    {"Down", 0x28, false},
    {"Insert", 0x2D, false},
    {"Delete", 0x2E, false},
    {"Pause", 0x13, true},
    {"PrintScreen", 0x2C, true},
}};
constexpr int kF1 = 0x70;
constexpr int kFunctionKeys = 24;
constexpr int kNumpad0 = 0x60;

struct Modifier {
  const char* name;
  std::uint8_t bit;
};
constexpr std::array<Modifier, 5> kModifierNames{{
    {"Ctrl", kHotKeyCtrl},
    {"Control", kHotKeyCtrl},
    {"Alt", kHotKeyAlt},
    {"Shift", kHotKeyShift},
    {"Win", kHotKeyWin},
}};

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

std::string_view Trimmed(std::string_view part) {
  const std::size_t first = part.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return part.substr(first, part.find_last_not_of(" \t") - first + 1);
}

struct Key {
  int code = 0;
  bool standsAlone = false;
};

// F1..F24 as a number after the "F".
std::optional<int> FunctionKeyNumber(std::string_view name) {
  if (name.size() < 2 || name.size() > 3 || AsciiLower(name[0]) != 'f') return std::nullopt;
  int n = 0;
  for (char c : name.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (name[1] == '0' || n < 1 || n > kFunctionKeys) return std::nullopt;
  return n;
}

std::optional<Key> KeyNamed(std::string_view name) {
  if (name.size() == 1) {
    const char c = name[0];
    if (c >= '0' && c <= '9') return Key{c, false};
    const char lower = AsciiLower(c);
    if (lower >= 'a' && lower <= 'z') return Key{lower - 'a' + 'A', false};
    return std::nullopt;
  }
  if (const std::optional<int> f = FunctionKeyNumber(name)) return Key{kF1 + *f - 1, true};
  if (name.size() == 4 && SameName(name.substr(0, 3), "Num") && name[3] >= '0' && name[3] <= '9')
    return Key{kNumpad0 + (name[3] - '0'), false};
  for (const NamedKey& k : kNamedKeys)
    if (SameName(name, k.name)) return Key{k.key, k.standsAlone};
  return std::nullopt;
}

std::string KeyName(int key) {
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
  if (key >= kF1 && key < kF1 + kFunctionKeys) return "F" + std::to_string(key - kF1 + 1);
  if (key >= kNumpad0 && key <= kNumpad0 + 9) return "Num" + std::to_string(key - kNumpad0);
  for (const NamedKey& k : kNamedKeys)
    if (k.key == key) return k.name;
  return std::string();
}

}  // namespace

std::optional<HotKey> ParseHotKey(std::string_view text) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t plus = text.find('+', start);
    parts.push_back(Trimmed(text.substr(start, plus == std::string_view::npos ? plus : plus - start)));
    if (plus == std::string_view::npos) break;
    start = plus + 1;
  }
  HotKey hotKey;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    std::uint8_t bit = 0;
    for (const Modifier& m : kModifierNames)
      if (SameName(parts[i], m.name)) bit = m.bit;
    if (bit == 0 || (hotKey.modifiers & bit) != 0) return std::nullopt;
    hotKey.modifiers |= bit;
  }
  const std::optional<Key> key = KeyNamed(parts.back());
  if (!key) return std::nullopt;
  constexpr std::uint8_t kClaiming = kHotKeyCtrl | kHotKeyAlt | kHotKeyWin;
  if (!key->standsAlone && (hotKey.modifiers & kClaiming) == 0) return std::nullopt;
  hotKey.key = key->code;
  return hotKey;
}

std::string HotKeyText(const HotKey& hotKey) {
  std::string text;
  const std::pair<std::uint8_t, const char*> order[] = {
      {kHotKeyCtrl, "Ctrl"}, {kHotKeyAlt, "Alt"}, {kHotKeyShift, "Shift"}, {kHotKeyWin, "Win"}};
  for (const auto& [bit, name] : order)
    if (hotKey.modifiers & bit) text += std::string(name) + "+";
  return text + KeyName(hotKey.key);
}

bool CanBeHotKey(const HotKey& hotKey) { return ParseHotKey(HotKeyText(hotKey)) == hotKey; }

std::string HotKeyTakenText(const HotKey& hotKey) {
  return "ホットキー " + HotKeyText(hotKey) + " は他のプログラムが使っているため使えません。";
}

HotKeySetting HotKeyFromOption(const std::optional<std::string>& value) {
  if (!value) return {kDefaultHotKey, true};
  if (Trimmed(*value).empty()) return {std::nullopt, true};
  if (const std::optional<HotKey> hotKey = ParseHotKey(*value)) return {hotKey, true};
  return {kDefaultHotKey, false};
}

std::string HotKeyOptionValue(const std::optional<HotKey>& hotKey) {
  return hotKey ? HotKeyText(*hotKey) : std::string();
}

}  // namespace zk
