#include <gtest/gtest.h>

#include <string>

#include "measure/format_result.h"

namespace zk {
namespace {

struct FormatCase {
  float value;
  const char* text;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.text; }

class FormatResultValueWrites : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatResultValueWrites, SevenSignificantDigitsWithoutTrailingZeros) {
  EXPECT_EQ(FormatResultValue(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatResultValueWrites,
    ::testing::Values(
        FormatCase{0.0f, "0"}, FormatCase{-0.0f, "0"}, FormatCase{1440.0f, "1440"}, FormatCase{100.0f, "100"},
        FormatCase{0.5f, "0.5"}, FormatCase{68.5628f, "68.5628"}, FormatCase{1000.0f / 15.0f, "66.66666"},
        FormatCase{123.456789f, "123.4568"}, FormatCase{0.9522617f, "0.9522617"},
        FormatCase{0.009919392f, "0.009919392"},
        // Rounding carries through the digits, and 999999.94 keeps its seventh digit.
        FormatCase{129.99998f, "130"}, FormatCase{999999.9375f, "999999.9"},
        FormatCase{9999999.0f, "9999999"},
        // 9999999.5 has no float of its own: it is 10 000 000, the first magnitude written with an exponent.
        FormatCase{9999999.5f, "1E+07"}, FormatCase{12345678.0f, "1.234568E+07"},
        FormatCase{1.0e11f, "1E+11"}, FormatCase{3.0e38f, "3E+38"},
        // The floats nearest 0.0001 and 0.00001 lie just below them: the rounded value decides the form.
        FormatCase{0.0001f, "0.0001"}, FormatCase{0.00001f, "1E-05"},
        FormatCase{0.00012345678f, "0.0001234568"}, FormatCase{0.00001234f, "1.234E-05"},
        FormatCase{1.0e-45f, "1.401298E-45"}, FormatCase{-1.5f, "-1.5"}));

}  // namespace
}  // namespace zk
