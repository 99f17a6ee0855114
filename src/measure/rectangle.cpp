#include "measure/rectangle.h"

#include <cmath>
#include <numeric>
#include <optional>
#include <string>
#include <utility>

#include "measure/distance.h"
#include "measure/history_window.h"
#include "measure/logical_pixels.h"
#include "measure/reading_notes.h"
#include "measure/result_window.h"
#include "program/app.h"
#include "program/palette.h"

namespace zk {

namespace {

constexpr std::string_view kTimes = " × ";

// An entry's number: the entry less the unit's label it ends with.
std::string_view NumberOf(std::string_view entry, std::string_view label) {
  if (entry.ends_with(label)) entry.remove_suffix(label.size());
  return entry;
}

// A side in whole pixels, as the Pixel row shows it once rounded.
long PixelSide(float pixels) { return std::lround(pixels); }

}  // namespace

std::string AspectRatioNote(long width, long height) {
  if (width <= 0 || height <= 0) return {};
  const long divisor = std::gcd(width, height);
  // In thousandths, halves rounded up as a reader rounds them (9:16 is
  // 0.563), in integers so no binary fraction tips a half.
  const long long w = width, h = height;
  const long long thousandths = (2000 * w + h) / (2 * h);
  std::string fraction = std::to_string(thousandths % 1000);
  fraction.insert(0, 3 - fraction.size(), '0');
  return std::string(kAspectRatioLabel) + std::to_string(width / divisor) + ":" +
         std::to_string(height / divisor) + " (" + std::to_string(thousandths / 1000) + "." + fraction + ")";
}

RectangleRows RectangleRowsOf(const App& app, TwipPoint p0, TwipPoint p1) {
  // One reading rule for the box and its sides: the two distance commands'.
  const DistanceRows across = DistanceRowsOf(app, p0, p1, DistanceKind::Horizontal);
  const DistanceRows down = DistanceRowsOf(app, p0, p1, DistanceKind::Vertical);
  RectangleRows r;
  for (std::size_t i = 0; i < across.entries.size(); ++i)
    r.rows.push_back(std::string(NumberOf(across.entries[i], RowLabel(i))) + std::string(kTimes) +
                     down.entries[i]);
  r.aspectRatio = AspectRatioNote(PixelSide(across.pixels), PixelSide(down.pixels));
  r.acrossDpi = across.acrossDpi;
  r.acrossFactors = across.acrossFactors;
  return r;
}

void MeasureRectangle(App& app) {
  const TwipPoint p0 = MarkerPoint(app.frmScale, 0), p1 = MarkerPoint(app.frmScale, 1);
  RectangleRows r = RectangleRowsOf(app, p0, p1);
  std::optional<std::string> chosen;
  if (const std::optional<std::size_t> row =
          PreselectedRow(app.settings.unitIndex, app.options.logicalPixels))
    chosen = r.rows[*row];
  std::vector<std::string> listed = std::move(r.rows);
  if (!r.aspectRatio.empty()) listed.push_back(r.aspectRatio);
  PresentResults(
      app,
      ResultList(std::move(listed), ReadingNote(NoteReference::FirstPoint, r.acrossDpi, r.acrossFactors)),
      chosen, ResultSourceOf(app, ResultKind::Rectangle, {p0, p1}));
  if (!chosen) return;
  // The history notes the reading as a distance's in the same unit.
  RecordResult(app, ResultKind::Rectangle, *chosen, {p0, p1}, DistanceNote(app, p0, p1));
}

void WireRectangleCommand(App& app) {
  app.frmMnu.mnuDistanceRect.onClick = [&app] { MeasureRectangle(app); };
}

}  // namespace zk
