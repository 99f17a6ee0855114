#include "measure/format_result.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace zk {

namespace {

constexpr int kSignificantDigits = 7;

struct Decimal {
  std::string digits;  // no trailing zeros, at least one digit
  int exponent = 0;    // of the first digit
};

// Rounds to 7 significant digits first, so a value that rounds up into a
// new decade (999999.94 -> 1000000) is placed by its rounded form.
Decimal RoundToSignificant(double magnitude) {
  char buf[32];
  const auto [end, ec] =
      std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, kSignificantDigits - 1);
  (void)ec;  // 32 characters always hold d.dddddde-XXX
  const std::string_view text(buf, static_cast<size_t>(end - buf));
  const size_t e = text.find('e');
  Decimal d;
  for (char c : text.substr(0, e))
    if (c != '.') d.digits += c;
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  d.exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  return d;
}

std::string Positional(const Decimal& d) {
  const int count = static_cast<int>(d.digits.size());
  if (d.exponent < 0) return "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
  const int intDigits = d.exponent + 1;
  if (count <= intDigits) return d.digits + std::string(static_cast<size_t>(intDigits - count), '0');
  return d.digits.substr(0, static_cast<size_t>(intDigits)) + "." +
         d.digits.substr(static_cast<size_t>(intDigits));
}

std::string WithExponent(const Decimal& d) {
  std::string s = d.digits.substr(0, 1);
  if (d.digits.size() > 1) s += "." + d.digits.substr(1);
  const int e = std::abs(d.exponent);
  s += d.exponent < 0 ? "E-" : "E+";
  if (e < 10) s += '0';
  s += std::to_string(e);
  return s;
}

}  // namespace

std::string FormatResultValue(float value) {
  if (value == 0) return "0";  // -0 as well
  if (!std::isfinite(value)) {
    char buf[8];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    return std::string(buf, end);
  }
  const Decimal d = RoundToSignificant(std::fabs(static_cast<double>(value)));
  const std::string sign = value < 0 ? "-" : "";
  if (d.exponent >= -4 && d.exponent < kSignificantDigits) return sign + Positional(d);
  return sign + WithExponent(d);
}

std::string ResultEntry(float value, std::string_view label) {
  std::string s = FormatResultValue(value);
  s += label;
  return s;
}

}  // namespace zk
