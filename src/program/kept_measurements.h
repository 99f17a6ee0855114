#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/twips.h"
#include "program/history_record.h"

namespace zk {

// P keeps the last result, on the overlay and in the result window alike.
inline constexpr int kKeyKeep = 0x50;

// A result shown on the overlay after its moment: what the history holds of
// it, its points read back into screen pixels. The shapes are made from it
// each time they are drawn, so they follow the screens, never the unit.
struct KeptMeasurement {
  int id = 0;  // never given twice in a run
  std::string kind;
  std::string value;  // as the clipboard got it
  std::string note;   // how it was read, "" for none
  std::vector<PixelPoint> points;
  friend bool operator==(const KeptMeasurement&, const KeptMeasurement&) = default;
};

// The points a kind of result is measured between: 3 for a circle's
// radius, 2 for the others; 0 for a kind that draws nothing.
int PointsOfKind(const std::string& kind);

// A history entry as a kept measurement (id 0): its points from the points
// field, the note the text after them. None for an unknown kind, points
// that cannot be read or are not as many as the kind has, and a circle
// through three points in line.
std::optional<KeptMeasurement> KeptFromEntry(const HistoryEntry& entry);

// What the overlay shows, oldest first: its place in the list, from 1, is
// the number its label carries.
struct KeptMeasurements {
  std::vector<KeptMeasurement> shown;
  int lastId = 0;
  // The result the result window showed last in this run; P keeps it.
  std::optional<HistoryEntry> lastResult;
  // The id it is shown under (0: none), so P does not draw it twice over itself.
  int lastResultId = 0;

  // A new result: P keeps it next.
  void resultShown(HistoryEntry entry);

  // Adds it under a new id; returns that id.
  int keep(KeptMeasurement measurement);
  bool shows(int id) const;
};

}  // namespace zk
