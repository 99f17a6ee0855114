#include "settings/settings_file_format.h"

#include "platform/codepage932.h"
#include "settings/calibration.h"
#include "settings/numeric_field.h"

namespace zk {

namespace {

constexpr std::uint8_t Settings::*kLeadingBytes[] = {
    &Settings::unitIndex,   &Settings::scaleAlpha, &Settings::pointColour, &Settings::rulerColour,
    &Settings::scaleColour, &Settings::pointWidth, &Settings::rulerShown,
};
constexpr std::int32_t Settings::*kStoredPoints[] = {
    &Settings::temp1X,
    &Settings::temp1Y,
    &Settings::temp2X,
    &Settings::temp2Y,
};
constexpr std::size_t kCalibrationIndex = 7;
constexpr std::size_t kFirstPointIndex = 8;
constexpr std::size_t kNoClipboardCopyIndex = 12;

// Splits at the commas; false at the 256th, after the field before it.
bool SplitIntoFields(std::string_view rest, std::vector<std::string>& fields) {
  for (;;) {
    const std::size_t comma = rest.find(',');
    if (comma == std::string_view::npos) {
      fields.emplace_back(rest);
      return true;
    }
    fields.emplace_back(rest.substr(0, comma));
    rest.remove_prefix(comma + 1);
    if (fields.size() >= kFieldCounterLimit) return false;
  }
}

std::optional<StoredField> StoredByteOf(std::uint8_t Settings::*setting, std::string_view text) {
  const std::optional<std::uint8_t> value = ByteFromField(text);
  if (!value) return std::nullopt;
  return StoredByte{setting, *value};
}

std::optional<StoredField> StoredInt32Of(std::int32_t Settings::*setting, std::string_view text) {
  const std::optional<std::int32_t> value = Int32FromField(text);
  if (!value) return std::nullopt;
  return StoredInt32{setting, *value};
}

std::optional<StoredField> StoredCalibrationOf(const std::string& text) {
  if (text == kNoCorrectionText) return StoredCalibration{1, text, false};
  if (text.empty()) return StoredCalibration{1, std::nullopt, false};
  const std::optional<double> value = DecimalNumber(text);
  const std::optional<float> single = value ? SingleFrom(*value) : std::nullopt;
  // Kept: the factor is held in single precision (1.05 gives
  // 1.0499999523162842) until the overlay re-reads the box.
  if (!single) return std::nullopt;
  return StoredCalibration{*single, text, true};
}

std::optional<StoredField> StoredFieldOf(std::size_t index, const std::string& text) {
  if (index < kCalibrationIndex) return StoredByteOf(kLeadingBytes[index], text);
  if (index == kCalibrationIndex) return StoredCalibrationOf(text);
  if (index < kNoClipboardCopyIndex) return StoredInt32Of(kStoredPoints[index - kFirstPointIndex], text);
  if (index == kNoClipboardCopyIndex) return StoredByteOf(&Settings::noClipboardCopy, text);
  // Kept: any field past the 14th lands here too, and the last one wins.
  return StoredByteOf(&Settings::hoseiGuideDone, text);
}

}  // namespace

SettingsFileContent ParseSettingsFile(std::string_view bytes) {
  SettingsFileContent content;
  if (bytes.empty()) return content;
  const std::optional<std::string> text = Utf8FromCodePage932(std::string(bytes));
  if (!text) {
    content.unreadable = true;
    return content;
  }
  content.tooManyFields = !SplitIntoFields(*text, content.fields);
  for (std::size_t i = 0; i < content.fields.size(); ++i) {
    std::optional<StoredField> field = StoredFieldOf(i, content.fields[i]);
    if (!field) break;
    content.stored.push_back(std::move(*field));
  }
  return content;
}

std::string SettingsFileLine(const Settings& s, std::string_view calibrationText) {
  auto n = [](auto v) { return std::to_string(static_cast<long long>(v)); };
  return n(s.unitIndex) + "," + n(s.scaleAlpha) + "," + n(s.pointColour) + "," + n(s.rulerColour) + "," +
         n(s.scaleColour) + "," + n(s.pointWidth) + "," + n(s.rulerShown) + "," +
         std::string(calibrationText) + "," + n(s.temp1X) + "," + n(s.temp1Y) + "," + n(s.temp2X) + "," +
         n(s.temp2Y) + "," + n(s.noClipboardCopy) + "," + n(s.hoseiGuideDone) + "\r\n";
}

}  // namespace zk
