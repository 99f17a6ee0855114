#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/hot_key.h"
#include "program/options.h"

namespace zk {

// The key of Options.ini that names the overlay's hot key.
inline constexpr const char* kHotKeyOption = "HotKey";
inline constexpr HotKey kDefaultHotKey = kDefaultOverlayHotKey;

// A combination written as modifiers and one key joined by "+", such as
// "Ctrl+Alt+M" or "Ctrl+Shift+F9": any letter case, blanks around the
// parts allowed, each modifier once (Ctrl or Control, Alt, Shift, Win),
// the key last. A key that types or moves the caret (letters, digits,
// Space, the arrows and the editing keys) needs Ctrl, Alt or Win, or it
// would be taken from every other program; function keys, Pause and
// PrintScreen may stand alone. nullopt: the text names no combination.
std::optional<HotKey> ParseHotKey(std::string_view text);

// The combination as ParseHotKey reads it back, in the order Ctrl, Alt,
// Shift, Win, then the key ("Ctrl+Alt+M").
std::string HotKeyText(const HotKey& hotKey);

// A combination that HotKeyText names and ParseHotKey takes back: one that
// Options.ini can hold.
bool CanBeHotKey(const HotKey& hotKey);

// What the user is told when another program holds the combination.
std::string HotKeyTakenText(const HotKey& hotKey);

// What the HotKey value of Options.ini asks for. No value: the default.
// An empty (or blank) value: no hot key. A value that names no
// combination counts as no value, so the program keeps its default;
// understood tells, so that the value is left for the user to mend.
struct HotKeySetting {
  std::optional<HotKey> hotKey;
  bool understood = true;
};
HotKeySetting HotKeyFromOption(const std::optional<std::string>& value);

// The value to write for a hot key (empty for none).
std::string HotKeyOptionValue(const std::optional<HotKey>& hotKey);

}  // namespace zk
