#pragma once

#include <cstdint>

namespace zk {

// Modifier keys of a hot key, as bits.
enum HotKeyModifier : std::uint8_t { kHotKeyCtrl = 1, kHotKeyAlt = 2, kHotKeyShift = 4, kHotKeyWin = 8 };

// A key combination that reaches the program wherever the focus is. The key
// is the window system's virtual-key number: a letter or digit is its
// upper-case ASCII code, F1..F24 are 0x70..0x87.
struct HotKey {
  std::uint8_t modifiers = 0;
  int key = 0;
  friend bool operator==(const HotKey&, const HotKey&) = default;
};

enum class HotKeyRegistration : std::uint8_t {
  Registered,
  Taken,   // another program holds the combination
  Failed,  // any other refusal (no window, a key the system rejects)
};

}  // namespace zk
