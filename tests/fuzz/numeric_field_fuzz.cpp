// The numeric rule of AppData.dat's fields against the C library's strtod on
// the same text: the same leading number, rounded halves to even, in range or
// refused alike. Texts that strtod reads further than the rule on purpose
// (hexadecimal) are left out.
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "settings/numeric_field.h"

namespace {

bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E';
}

// What strtod takes from the start of text, when it takes only number characters.
struct Reference {
  bool comparable = false;
  bool wholeText = false;
  bool overflow = false;
  double value = 0;
};

Reference Strtod(const std::string& text) {
  Reference r;
  // Anything else first, blanks, "inf" and "nan" included, starts no number.
  if (!text.empty() && !IsNumberChar(text[0])) {
    r.comparable = true;
    return r;
  }
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  const std::string_view taken(text.c_str(), static_cast<std::size_t>(end - text.c_str()));
  for (char c : taken)
    if (!IsNumberChar(c)) return r;
  r.comparable = true;
  r.wholeText = !taken.empty() && taken.size() == text.size();
  r.overflow = errno == ERANGE && std::isinf(v);
  r.value = v;
  return r;
}

template <class Int>
std::optional<Int> Rounded(double v, double lowest, double highest) {
  const double r = std::nearbyint(v);
  if (r < lowest || r > highest) return std::nullopt;
  return static_cast<Int>(r);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  std::string kept;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n') kept += c;
  // strtod would stop at an embedded NUL where the rule reads on.
  if (kept.find('\0') == std::string::npos) {
    const Reference ref = Strtod(kept);
    if (ref.comparable) {
      const std::optional<double> leading = zk::LeadingNumber(text);
      ZK_FUZZ_CHECK(leading.has_value() == !ref.overflow);
      if (!ref.overflow) {
        ZK_FUZZ_CHECK(zk::ByteFromField(text) == Rounded<std::uint8_t>(ref.value, 0, 255));
        ZK_FUZZ_CHECK(zk::Int32FromField(text) ==
                      Rounded<std::int32_t>(ref.value, -2147483648.0, 2147483647.0));
      }
    }
  }

  // The calibration text is a number only as a whole, blanks not allowed.
  if (text.find('\0') == std::string::npos) {
    const std::optional<double> whole = zk::DecimalNumber(text);
    const Reference ref = Strtod(text);
    if (whole) {
      ZK_FUZZ_CHECK(ref.comparable && ref.wholeText && !ref.overflow);
      ZK_FUZZ_CHECK(*whole == ref.value || (std::fabs(*whole) == 0 && std::fabs(ref.value) < 1e-300));
    } else if (ref.comparable && ref.wholeText) {
      ZK_FUZZ_CHECK(ref.overflow);
    }
  }
  return 0;
}
