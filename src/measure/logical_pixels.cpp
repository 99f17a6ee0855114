#include "measure/logical_pixels.h"

#include "measure/convert_length.h"
#include "measure/format_result.h"
#include "program/palette.h"

namespace zk {

// Turns length readings into labelled result rows, with logical pixels as an optional last row.
// Values, labels and the preselected index share one row numbering, so their orders must stay
// aligned. At 15 twips each, 100 twips give about 6.667.
float DipOfTwips(float twips) { return static_cast<float>(static_cast<double>(twips) / kTwipsPerDip); }

bool DipListed(LogicalPixels logicalPixels) { return logicalPixels != LogicalPixels::Hidden; }

// The array must follow kUnits' order with DIP at kDipRow; a row past the end reads as 0.
float RowValue(const LengthValues& v, std::size_t row) {
  const float byRow[] = {v.twip, v.mm, v.inch, v.point, v.pixel, v.dip};
  return row < std::size(byRow) ? byRow[row] : 0;
}

std::string_view RowLabel(std::size_t row) { return row < kUnits.size() ? kUnits[row].label : kDipLabel; }

std::vector<std::string> LengthRows(const LengthValues& values, LogicalPixels logicalPixels) {
  std::vector<std::string> rows;
  const std::size_t count = DipListed(logicalPixels) ? kDipRow + 1 : kUnits.size();
  for (std::size_t row = 0; row < count; ++row)
    rows.push_back(ResultEntry(RowValue(values, row), RowLabel(row)));
  return rows;
}

std::optional<std::size_t> PreselectedRow(std::uint8_t unitIndex, LogicalPixels logicalPixels) {
  // A preselected DIP row wins over the unit, even over one that has no row.
  if (logicalPixels == LogicalPixels::Preselected) return kDipRow;
  if (unitIndex < kUnits.size()) return unitIndex;
  return std::nullopt;
}

RadiusRows RadiusRowsOf(float millimetres, float dip, LogicalPixels logicalPixels) {
  // Index 1 is the mm entry, matching v.mm in RowValue.
  RadiusRows rows{{ResultEntry(millimetres, kUnits[1].label)}, 0};
  if (!DipListed(logicalPixels)) return rows;
  rows.entries.push_back(ResultEntry(dip, kDipLabel));
  if (logicalPixels == LogicalPixels::Preselected) rows.preselected = 1;
  return rows;
}

}  // namespace zk
