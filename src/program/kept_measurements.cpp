/*
 * Turns history entries back into measurements that can be drawn, and keeps the list of those
 * shown. KeptFromEntry reads the points off the front of a text with small parsers that each
 * consume what they accept; keep then gives the result its id.
 */
#include "program/kept_measurements.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <utility>

namespace zk {

namespace {

void SkipBlanks(std::string_view& s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
}

// A failure leaves the value as it was, though leading blanks are already gone.
bool TakeInt(std::string_view& s, int& value) {
  SkipBlanks(s);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc{}) return false;
  s.remove_prefix(static_cast<std::size_t>(end - s.data()));
  return true;
}

bool TakeChar(std::string_view& s, char c) {
  SkipBlanks(s);
  if (s.empty() || s.front() != c) return false;
  s.remove_prefix(1);
  return true;
}

// "(x, y)" at the start of s.
std::optional<PixelPoint> TakePoint(std::string_view& s) {
  // Works on a copy, so a failed attempt consumes nothing and the text after the points survives
  // as the note.
  std::string_view rest = s;
  PixelPoint p;
  if (!TakeChar(rest, '(') || !TakeInt(rest, p.x) || !TakeChar(rest, ',') || !TakeInt(rest, p.y) ||
      !TakeChar(rest, ')'))
    return std::nullopt;
  s = rest;
  return p;
}

bool InLine(PixelPoint a, PixelPoint b, PixelPoint c) {
  // Twice the triangle's signed area, in 64 bits as products of pixel distances can pass 32.
  // (0,0), (10,10), (20,20) give 200 - 200 = 0; so do two equal points.
  const std::int64_t cross =
      static_cast<std::int64_t>(b.x - a.x) * (c.y - a.y) - static_cast<std::int64_t>(b.y - a.y) * (c.x - a.x);
  return cross == 0;
}

}  // namespace

int PointsOfKind(const std::string& kind) {
  if (kind == "半径") return 3;
  for (const char* two : {"2点間", "X座標", "Y座標", "角度", "矩形"})
    if (kind == two) return 2;
  return 0;
}

std::optional<KeptMeasurement> KeptFromEntry(const HistoryEntry& entry) {
  const int wanted = PointsOfKind(entry.kind);
  if (wanted == 0) return std::nullopt;
  KeptMeasurement kept{0, entry.kind, entry.value, {}, {}};
  std::string_view rest = entry.points;
  while (const std::optional<PixelPoint> p = TakePoint(rest)) kept.points.push_back(*p);
  // The loop takes every point it can, so one too many is refused like one too few.
  if (static_cast<int>(kept.points.size()) != wanted) return std::nullopt;
  if (wanted == 3 && InLine(kept.points[0], kept.points[1], kept.points[2])) return std::nullopt;
  SkipBlanks(rest);
  kept.note = rest;
  return kept;
}

int KeptMeasurements::keep(KeptMeasurement measurement) {
  // Counting up first makes the first id 1 and leaves 0 for none.
  measurement.id = ++lastId;
  shown.push_back(std::move(measurement));
  return lastId;
}

void KeptMeasurements::resultShown(HistoryEntry entry) {
  lastResult = std::move(entry);
  lastResultId = 0;
}

bool KeptMeasurements::shows(int id) const {
  return std::any_of(shown.begin(), shown.end(), [id](const KeptMeasurement& m) { return m.id == id; });
}

}  // namespace zk
