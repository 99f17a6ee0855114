#include "settings/numeric_field.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace zk {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIgnored(char c) { return c == ' ' || c == '\t' || c == '\n'; }

std::size_t SkipDigits(std::string_view s, std::size_t i) {
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i;
}

// Where a number that starts at i ends, or i when there is none: a sign,
// digits with at most one ".", and an exponent only when it has digits.
std::size_t NumberEnd(std::string_view s, std::size_t i) {
  const std::size_t start = i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const std::size_t intStart = i;
  i = SkipDigits(s, i);
  bool digits = i > intStart;
  if (i < s.size() && s[i] == '.') {
    const std::size_t fracStart = i + 1;
    i = SkipDigits(s, fracStart);
    digits = digits || i > fracStart;
  }
  if (!digits) return start;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t e = i + 1;
    if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
    const std::size_t expEnd = SkipDigits(s, e);
    if (expEnd > e) i = expEnd;
  }
  return i;
}

// Whether a number out of a double's range is too large rather than too
// small. The power of ten of its first significant digit tells; the sign of
// the exponent alone does not ("1" and 400 zeros, then "e-1").
bool TooLarge(std::string_view number) {
  const std::size_t e = number.find_first_of("eE");
  const std::string_view mantissa = number.substr(0, e);
  const std::size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return false;
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  long long power =
      first < point ? static_cast<long long>(point - first - 1) : -static_cast<long long>(first - point);
  if (e != std::string_view::npos) {
    std::string_view exponent = number.substr(e + 1);
    const bool negative = exponent.front() == '-';
    if (exponent.front() == '+' || negative) exponent.remove_prefix(1);
    long long value = 0;
    // Far beyond any double either way; stop before it could overflow.
    for (char c : exponent) value = std::min(value * 10 + (c - '0'), 1000000000LL);
    power += negative ? -value : value;
  }
  return power > 0;
}

// Converts a number NumberEnd accepted; a magnitude too small for a double
// reads as 0, one too large as nullopt.
std::optional<double> Convert(std::string_view number) {
  bool negative = false;
  if (number.front() == '+' || number.front() == '-') {
    negative = number.front() == '-';
    number.remove_prefix(1);
  }
  double value = 0;
  const auto [end, ec] =
      std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    if (TooLarge(number)) return std::nullopt;
    value = 0;
  } else if (ec != std::errc() || end != number.data() + number.size()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

template <class Int>
std::optional<Int> IntegerFromField(std::string_view text) {
  const std::optional<double> value = LeadingNumber(text);
  if (!value) return std::nullopt;
  // nearbyint follows the default rounding mode, to nearest with halves to even.
  const double rounded = std::nearbyint(*value);
  if (rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
      rounded > static_cast<double>(std::numeric_limits<Int>::max()))
    return std::nullopt;
  return static_cast<Int>(rounded);
}

}  // namespace

std::optional<double> LeadingNumber(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (char c : text)
    if (!IsIgnored(c)) kept += c;
  const std::size_t end = NumberEnd(kept, 0);
  if (end == 0) return 0.0;
  return Convert(std::string_view(kept).substr(0, end));
}

std::optional<std::uint8_t> ByteFromField(std::string_view text) {
  return IntegerFromField<std::uint8_t>(text);
}

std::optional<std::int32_t> Int32FromField(std::string_view text) {
  return IntegerFromField<std::int32_t>(text);
}

std::optional<double> DecimalNumber(std::string_view text) {
  if (text.empty() || NumberEnd(text, 0) != text.size()) return std::nullopt;
  return Convert(text);
}

std::optional<float> SingleFrom(double value) {
  if (std::isnan(value) || std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(value);
}

}  // namespace zk
