#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "settings/known_length.h"

namespace zk {
namespace {

using Refusal = KnownLengthRefusal;

TEST(CalibrationFactorText, RoundsTheExactValueHalfAwayFromZeroToSixDecimals) {
  struct Case {
    double factor;
    const char* text;
  };
  const Case cases[] = {
      {1.0, "1.000000"},
      {250.0 / 264.5833, "0.944882"},
      // Exact halves in binary: half to even would keep the 2 and the 6.
      {0.0078125, "0.007813"},
      {1.0078125, "1.007813"},
      {0.0390625, "0.039063"},
      // 9.9999995 is held as 9.99999949999999948...: below the half, though
      // multiplying by 10^6 in double would round it up to exactly .5.
      {9.9999995, "9.999999"},
      {9.99999951, "10.000000"},
      {0.0000005, "0.000000"},
      {0.0000006, "0.000001"},
      {1.0000005, "1.000001"},
      {0.9999995, "1.000000"},
      {0.0, "0.000000"},
      {5e-324, "0.000000"},
      {12.5, "12.500000"},
      {123456789.0000005, "123456789.000001"},
      {1e9, ""},
      {-1.0, ""},
      {std::numeric_limits<double>::infinity(), ""},
      {std::numeric_limits<double>::quiet_NaN(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.factor);
    EXPECT_EQ(CalibrationFactorText(c.factor), c.text);
  }
}

TEST(ReadKnownLength, TakesAPositiveDecimalInAsciiOrFullWidthFormsAndNamesWhatIsWrongOtherwise) {
  struct Case {
    const char* entry;
    std::optional<double> millimetres;
    std::optional<Refusal> refusal;
  };
  const Case cases[] = {
      {"250", 250.0, {}},
      {" 250\t", 250.0, {}},
      {"250.5", 250.5, {}},
      {".5", 0.5, {}},
      {"5.", 5.0, {}},
      {"007", 7.0, {}},
      {"２５０", 250.0, {}},
      {"２５０．５", 250.5, {}},
      {"\u3000"
       "12\u3000",
       12.0,
       {}},
      {"", {}, Refusal::EmptyEntry},
      {"   ", {}, Refusal::EmptyEntry},
      {"\u3000", {}, Refusal::EmptyEntry},
      {"abc", {}, Refusal::NotANumber},
      {"1.2.3", {}, Refusal::NotANumber},
      {".", {}, Refusal::NotANumber},
      {"1e3", {}, Refusal::NotANumber},
      {"1,5", {}, Refusal::NotANumber},
      {"2 50", {}, Refusal::NotANumber},
      {"+5", {}, Refusal::NotANumber},
      {"-", {}, Refusal::NotANumber},
      {"250mm", {}, Refusal::NotANumber},
      {"\xEF\xBC", {}, Refusal::NotANumber},  // a cut full-width character
      {"0", {}, Refusal::NotPositive},
      {"0.000", {}, Refusal::NotPositive},
      {"-5", {}, Refusal::NotPositive},
      {"-0", {}, Refusal::NotPositive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.entry + "\"");
    const KnownLengthEntry read = ReadKnownLength(c.entry);
    EXPECT_EQ(read.millimetres, c.millimetres);
    EXPECT_EQ(read.refusal, c.refusal);
  }
}

TEST(FactorFromKnownLength, IsTheKnownLengthOverTheUncorrectedOneAsTheBoxTakesIt) {
  struct Case {
    std::string entry;
    double uncorrected;
    std::optional<std::string> text;
    std::optional<Refusal> refusal;
  };
  const Case cases[] = {
      // 1000 pixels at 96 dpi taken as 264.5833 mm.
      {"250", 264.5833, "0.944882", {}},
      // The same pixels as the distance command reads them uncorrected
      // (15000 twips: 251.9526 mm in single precision).
      {"250", 251.95257568359375, "0.992250", {}},
      {"25.4", 24.18745, "1.050131", {}},
      {"100", 100.0, "1.000000", {}},
      {"999.9", 100.0, "9.999000", {}},
      // Rounds up to 10: left to the calibration check, whose form it breaks.
      {"999.999951", 100.0, "10.000000", {}},
      {"1000", 100.0, {}, Refusal::TooLarge},
      {"1" + std::string(400, '0'), 100.0, {}, Refusal::TooLarge},
      {"1", 1e-320, {}, Refusal::TooLarge},
      {"0.00005", 100.0, {}, Refusal::RoundsToZero},
      {"0.00006", 100.0, "0.000001", {}},
      {"250", 0.0, {}, Refusal::ZeroDistance},
      // No distance is the first thing wrong, whatever the entry.
      {"", 0.0, {}, Refusal::ZeroDistance},
      {"", 100.0, {}, Refusal::EmptyEntry},
      {"x", 100.0, {}, Refusal::NotANumber},
      {"0", 100.0, {}, Refusal::NotPositive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.entry.substr(0, 20) + "\" over " + std::to_string(c.uncorrected));
    const KnownLengthFactor f = FactorFromKnownLength(c.entry, c.uncorrected);
    EXPECT_EQ(f.text, c.text);
    EXPECT_EQ(f.refusal, c.refusal);
  }
}

}  // namespace
}  // namespace zk
