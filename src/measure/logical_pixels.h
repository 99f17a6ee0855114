#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "program/options.h"

namespace zk {

struct LengthValues;

// A logical inch holds 1440 twips and 96 logical pixels.
inline constexpr double kTwipsPerDip = 15;
inline constexpr const char* kDipLabel = " [DIP]";

// The rows of a reading in the five units: kUnits' order, then the DIP row.
inline constexpr std::size_t kPixelRow = 4;
inline constexpr std::size_t kDipRow = 5;

// Twips of the measured monitor to logical pixels, rounded to single: no
// correction and no rounding of its own.
float DipOfTwips(float twips);

bool DipListed(LogicalPixels logicalPixels);

// A row's number and label (kDipRow included).
float RowValue(const LengthValues& values, std::size_t row);
std::string_view RowLabel(std::size_t row);

// The entries of a length: the five units, then DIP when it is listed.
std::vector<std::string> LengthRows(const LengthValues& values, LogicalPixels logicalPixels);

// The row a reading makes current, copies, records and shows live: the DIP
// row when it is preselected, else the main window's unit; nullopt for a
// unit with no row.
std::optional<std::size_t> PreselectedRow(std::uint8_t unitIndex, LogicalPixels logicalPixels);

// The radius lists mm alone whatever the unit, and DIP after it when listed.
struct RadiusRows {
  std::vector<std::string> entries;
  std::size_t preselected = 0;
};
RadiusRows RadiusRowsOf(float millimetres, float dip, LogicalPixels logicalPixels);

}  // namespace zk
