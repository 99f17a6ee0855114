#pragma once

#include <string>
#include <string_view>

namespace zk {

// At most 7 significant digits rounded to nearest, no trailing zeros, "."
// as separator whatever the locale, "0" for zero. Magnitudes from 0.0001 up
// to below 10 000 000 are written out; others as a mantissa with a signed
// two-digit exponent ("1.234568E+07").
std::string FormatResultValue(float value);

// A result list entry: the value followed by its label (" [mm]", " [度]").
std::string ResultEntry(float value, std::string_view label);

}  // namespace zk
