#pragma once

// A monitor's EDID, the block of 128 bytes it reports of itself (the
// extension blocks that may follow are not read).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zk {

struct Edid {
  // The three-letter PNP id of the maker ("DEL"); "" where the letters are
  // not letters.
  std::string maker;
  std::uint16_t productCode = 0;
  // The 32-bit serial number field; 0 for none.
  std::uint32_t serialNumber = 0;
  // The serial number descriptor's text and the monitor name descriptor's,
  // printable ASCII with the padding cut; "" where there is none.
  std::string serialText;
  std::string name;
  // The image size in mm, turned to lie like the resolution it was read
  // for; 0 x 0 where the block says none or none that is believable.
  int widthMm = 0;
  int heightMm = 0;
  friend bool operator==(const Edid&, const Edid&) = default;
};

// The block of bytes as the system keeps it, read for a monitor showing
// widthPx x heightPx pixels (0 x 0: the size is taken as reported). The
// size comes from the first detailed timing descriptor, else from the
// basic size in cm; one that implies fewer than 20 or more than 1000 pixels
// per inch on either axis is none. nullopt for a block too short, without
// the EDID header or with a wrong checksum.
std::optional<Edid> ParseEdid(std::string_view bytes, int widthPx, int heightPx);

}  // namespace zk
