#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zk {

// The leading number of a text: blanks, tabs and line feeds are ignored
// wherever they stand; then an optional sign, digits, an optional "." with
// more digits and an optional exponent are taken, and reading stops at the
// first other character (so a line's CR does no harm). A text without
// digits reads as 0. nullopt when the number lies beyond a double.
std::optional<double> LeadingNumber(std::string_view text);

// The leading number rounded halves to even; nullopt when it does not fit.
std::optional<std::uint8_t> ByteFromField(std::string_view text);
std::optional<std::int32_t> Int32FromField(std::string_view text);

// The whole text as a decimal number with "." as decimal point: an optional
// sign, digits with at most one "." and at least one digit, an optional
// exponent ("e" or "E", optional sign, digits). Anything else, blanks
// included, is not a number; neither is one beyond a double.
std::optional<double> DecimalNumber(std::string_view text);

// A double held in single precision; nullopt when it overflows a float.
std::optional<float> SingleFrom(double value);

}  // namespace zk
