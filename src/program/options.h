#pragma once

namespace zk {

// The settings that AppData.dat has no field for, kept in Options.ini beside
// the exe. Every one starts at its default, and a file that lacks a key or
// gives it a value out of range leaves that default.
struct Options {
  bool loupeShown = false;
  int loupeZoom = 8;  // one of the loupe's zoom steps 2, 4, 8, 16, 32
  bool snapToEdges = false;
  int snapTolerance = 32;  // 0..255
  int snapRadius = 8;      // 1..64 pixels
  friend bool operator==(const Options&, const Options&) = default;
};

}  // namespace zk
