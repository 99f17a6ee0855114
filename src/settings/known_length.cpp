#include "settings/known_length.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "settings/numeric_field.h"

namespace zk {

namespace {

constexpr double kFactorLimit = 10.0;
constexpr std::uint64_t kMillionths = 1000000;
// Its millionths still fit 64 bits.
constexpr double kLargestFactor = 1e9;

// Full-width forms in UTF-8: "０".."９" are EF BC 90..99, "．" EF BC 8E, and
// the ideographic space E3 80 80.
std::string AsciiDecimalText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    if (i + 2 < text.size() && byte(0) == 0xEF && byte(1) == 0xBC && byte(2) >= 0x90 && byte(2) <= 0x99) {
      out += static_cast<char>('0' + (byte(2) - 0x90));
      i += 3;
    } else if (i + 2 < text.size() && byte(0) == 0xEF && byte(1) == 0xBC && byte(2) == 0x8E) {
      out += '.';
      i += 3;
    } else if (i + 2 < text.size() && byte(0) == 0xE3 && byte(1) == 0x80 && byte(2) == 0x80) {
      out += ' ';
      i += 3;
    } else {
      out += text[i];
      i += 1;
    }
  }
  const std::size_t first = out.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  const std::size_t last = out.find_last_not_of(" \t");
  return out.substr(first, last - first + 1);
}

// Digits with at most one point and at least one digit.
bool IsPlainDecimal(std::string_view text) {
  bool digit = false;
  bool point = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

}  // namespace

const char* KnownLengthMessage(KnownLengthRefusal refusal) {
  switch (refusal) {
    case KnownLengthRefusal::ZeroDistance:
      return "2点間の距離が0のため、補正値を求められません。";
    case KnownLengthRefusal::EmptyEntry:
      return "実寸を入力して下さい。";
    case KnownLengthRefusal::NotANumber:
      return "実寸は数値で入力して下さい。";
    case KnownLengthRefusal::NotPositive:
      return "実寸には0より大きい値を入力して下さい。";
    case KnownLengthRefusal::TooLarge:
      return "補正値が10以上になります。実寸を確認して下さい。";
    case KnownLengthRefusal::RoundsToZero:
      return "補正値が小さすぎます。実寸を確認して下さい。";
  }
  return "";
}

KnownLengthEntry ReadKnownLength(std::string_view entry) {
  const std::string text = AsciiDecimalText(entry);
  if (text.empty()) return {std::nullopt, KnownLengthRefusal::EmptyEntry};
  std::string_view digits = text;
  const bool negative = digits.front() == '-';
  if (negative) digits.remove_prefix(1);
  if (!IsPlainDecimal(digits)) return {std::nullopt, KnownLengthRefusal::NotANumber};
  // Only too many digits for a double fail here: such a length is huge.
  const double value = DecimalNumber(digits).value_or(std::numeric_limits<double>::infinity());
  if (negative || value == 0) return {std::nullopt, KnownLengthRefusal::NotPositive};
  return {value, std::nullopt};
}

std::string CalibrationFactorText(double factor) {
  if (!(factor >= 0 && factor < kLargestFactor)) return std::string();
  // factor = m * 2^-shift exactly, m of at most 53 bits and shift above 0
  // below 10^9; m * 10^6 fits 128 bits, so the rounding is exact integer
  // arithmetic. A factor below 2^-47 has no millionths at all.
  int exponent = 0;
  const double fraction = std::frexp(factor, &exponent);
  const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const int shift = 53 - exponent;
  std::uint64_t units = 0;  // millionths
  if (factor > 0 && shift < 100) {
    const unsigned __int128 scaled = static_cast<unsigned __int128>(m) * kMillionths;
    const unsigned __int128 whole = scaled >> shift;
    const unsigned __int128 rest = scaled - (whole << shift);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    // Halves go up: away from zero for a positive value.
    units = static_cast<std::uint64_t>(whole + (rest >= half ? 1 : 0));
  }
  std::string decimals = std::to_string(units % kMillionths);
  decimals.insert(0, 6 - decimals.size(), '0');
  return std::to_string(units / kMillionths) + "." + decimals;
}

KnownLengthFactor FactorFromKnownLength(std::string_view entry, double uncorrectedMillimetres) {
  if (!(uncorrectedMillimetres > 0)) return {std::nullopt, KnownLengthRefusal::ZeroDistance};
  const KnownLengthEntry known = ReadKnownLength(entry);
  if (known.refusal) return {std::nullopt, known.refusal};
  const double factor = *known.millimetres / uncorrectedMillimetres;
  if (!(factor < kFactorLimit)) return {std::nullopt, KnownLengthRefusal::TooLarge};
  std::string text = CalibrationFactorText(factor);
  if (text == "0.000000") return {std::nullopt, KnownLengthRefusal::RoundsToZero};
  return {std::move(text), std::nullopt};
}

}  // namespace zk
