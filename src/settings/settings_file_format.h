#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "program/records.h"

namespace zk {

// AppData.dat's one line, read from its bytes alone and written from the
// settings alone: nothing here touches a record or a window.

// Kept: the field counters are bytes, so a 256th comma, or a 256th field
// stored, fails the read.
inline constexpr std::size_t kFieldCounterLimit = 256;

// What one field stores: a byte or int32 setting and its value, or the
// calibration box's text.
struct StoredByte {
  std::uint8_t Settings::*setting;
  std::uint8_t value;
};
struct StoredInt32 {
  std::int32_t Settings::*setting;
  std::int32_t value;
};
// The file holds the box's text, not the factor: the factor it gives, the
// text the box then shows (none: the box keeps its own), and whether a
// factor other than 1.00 locks the "補正" button until "リセット".
struct StoredCalibration {
  double factor = 1;
  std::optional<std::string> boxText;
  bool locksCorrection = false;
};
using StoredField = std::variant<StoredByte, StoredInt32, StoredCalibration>;

struct SettingsFileContent {
  // Not code page 932 text.
  bool unreadable = false;
  // The texts between the commas, in order: none for an empty file.
  std::vector<std::string> fields;
  // The splitting stopped at a 256th comma, after the field before it.
  bool tooManyFields = false;
  // What fields[0], fields[1], ... store, up to the first that cannot be
  // stored (a number that does not fit, a factor that is not a number).
  std::vector<StoredField> stored;

  // Whether reading all the fields fails. Fields stored before the failure
  // stay stored, except that too many fields store none.
  bool failed() const {
    return unreadable || tooManyFields || stored.size() < fields.size() ||
           fields.size() >= kFieldCounterLimit;
  }
};

// The file's bytes as the reader takes them.
SettingsFileContent ParseSettingsFile(std::string_view bytes);

// The line the writer stores, CR LF included, as text: the 14 settings with
// the calibration box's text as the 8th field.
std::string SettingsFileLine(const Settings& settings, std::string_view calibrationText);

}  // namespace zk
