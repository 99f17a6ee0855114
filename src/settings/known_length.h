#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zk {

// Why a known length gives no calibration factor. Each has a message of its
// own, shown by the dialog that asked for the length.
enum class KnownLengthRefusal {
  ZeroDistance,  // the two markers lie on one point
  EmptyEntry,
  NotANumber,
  NotPositive,   // zero or below
  TooLarge,      // the factor would be 10 or more
  RoundsToZero,  // the factor is below 0.0000005: its text would read 0
};

const char* KnownLengthMessage(KnownLengthRefusal refusal);

// The entry of "実寸 (mm):": a decimal number in mm, digits with at most one
// point. Blanks around it are ignored, and full-width digits and point
// (as a Japanese input method types them) count as their ASCII forms.
// A value beyond a double reads as infinity.
struct KnownLengthEntry {
  std::optional<double> millimetres;
  std::optional<KnownLengthRefusal> refusal;
};
KnownLengthEntry ReadKnownLength(std::string_view entry);

// A factor as the calibration box takes it: the integer digits, a point and
// six decimals, rounded half away from zero from the double's exact value.
// For a value from 0 up to below 10^9; any other gives an empty text.
std::string CalibrationFactorText(double factor);

// The factor that makes the uncorrected distance read as the known length:
// known ÷ uncorrected, as its box text. A factor that rounds up to 10
// ("10.000000") is not refused here: it does not fit the box's form, which
// the calibration check says.
struct KnownLengthFactor {
  std::optional<std::string> text;
  std::optional<KnownLengthRefusal> refusal;
};
KnownLengthFactor FactorFromKnownLength(std::string_view entry, double uncorrectedMillimetres);

}  // namespace zk
