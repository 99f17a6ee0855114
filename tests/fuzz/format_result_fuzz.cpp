// The unit conversion and the result text on arbitrary lengths, calibration
// factors and screens: nothing crashes, the calibration never reaches Twip or
// Pixel, and every finite value's text has at most 7 significant digits, no
// exponent in the range measurements produce, and reads back to the value
// within half a unit of its seventh significant digit.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "fuzz_check.h"
#include "measure/convert_length.h"
#include "measure/format_result.h"

namespace {

template <class T>
T Take(const std::uint8_t*& data, std::size_t& size) {
  T value{};
  const std::size_t n = size < sizeof value ? size : sizeof value;
  std::memcpy(&value, data, n);
  data += n;
  size -= n;
  return value;
}

int SignificantDigits(const std::string& text) {
  int digits = 0;
  bool leading = true;
  for (char c : text) {
    if (c == 'E') break;
    if (c < '0' || c > '9') continue;
    if (leading && c == '0') continue;
    leading = false;
    ++digits;
  }
  return digits;
}

// The power of ten of the first significant digit of a finite, non-zero magnitude.
int DecimalExponent(double magnitude) {
  int e = static_cast<int>(std::floor(std::log10(magnitude)));
  if (std::pow(10.0, e) > magnitude) --e;
  if (std::pow(10.0, e + 1) <= magnitude) ++e;
  return e;
}

void CheckText(float value) {
  const std::string text = zk::FormatResultValue(value);
  if (!std::isfinite(value)) return;
  if (value == 0) {
    ZK_FUZZ_CHECK(text == "0");
    return;
  }
  const double magnitude = std::fabs(static_cast<double>(value));
  ZK_FUZZ_CHECK(SignificantDigits(text) <= 7);
  if (magnitude >= 0.0001 && magnitude < 9999999.5) ZK_FUZZ_CHECK(text.find('E') == std::string::npos);
  const std::size_t point = text.find('.');
  const std::size_t mantissaEnd = text.find('E');
  if (point != std::string::npos) {
    const char last = text[(mantissaEnd == std::string::npos ? text.size() : mantissaEnd) - 1];
    ZK_FUZZ_CHECK(last != '0' && last != '.');
  }
  char* end = nullptr;
  const double back = std::strtod(text.c_str(), &end);
  ZK_FUZZ_CHECK(end == text.c_str() + text.size());
  const double halfUnit = 0.5 * std::pow(10.0, DecimalExponent(magnitude) - 6);
  // A value halfway between two texts is exactly half a unit away; the text's
  // own conversion back to binary may add a few ulps of the value.
  const double slack = 8 * std::numeric_limits<double>::epsilon() * magnitude;
  ZK_FUZZ_CHECK(std::fabs(back - static_cast<double>(value)) <= halfUnit + slack);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const float twips = Take<float>(data, size);
  const double factor = Take<double>(data, size);
  zk::ScreenMetrics screen;
  screen.twipsPerPixelX = Take<double>(data, size);
  screen.twipsPerPixelY = Take<double>(data, size);
  const zk::Axis axis = Take<std::uint8_t>(data, size) & 1 ? zk::Axis::Vertical : zk::Axis::Horizontal;

  const zk::LengthValues v = zk::ConvertLength(twips, axis, factor, screen);
  const zk::LengthValues uncalibrated = zk::ConvertLength(twips, axis, 1.0, screen);
  ZK_FUZZ_CHECK(std::memcmp(&v.twip, &uncalibrated.twip, sizeof v.twip) == 0);
  ZK_FUZZ_CHECK(std::memcmp(&v.pixel, &uncalibrated.pixel, sizeof v.pixel) == 0);

  for (float value : {twips, v.mm, v.inch, v.point, v.pixel}) CheckText(value);
  return 0;
}
