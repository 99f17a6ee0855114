#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "settings/numeric_field.h"

namespace zk {
namespace {

TEST(DecimalNumber, TakesOnlyAWholeTextThatIsADecimalNumber) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"1.0", 1.0}, {"0.985", 0.985}, {"1.", 1.0},     {".5", 0.5},   {"-1", -1.0},
      {"+2", 2.0},  {"1.5E-1", 0.15}, {"1e-400", 0.0}, {"", {}},      {"x", {}},
      {".", {}},    {"-", {}},        {"1.2.3", {}},   {"1.0a", {}},  {" 1.0", {}},
      {"1.0 ", {}}, {"1e", {}},       {"1,5", {}},     {"1e400", {}}, {"\x82\xa0", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(DecimalNumber(c.text), c.value);
  }
}

TEST(ByteFromField, FailsOnANumberBeyondADoubleButReadsATinyOneAsZero) {
  EXPECT_EQ(ByteFromField("1e400"), std::nullopt);
  EXPECT_EQ(ByteFromField("1e-400"), std::optional<std::uint8_t>(0));
  // Whether it is too large depends on the digits, not on the exponent's sign.
  EXPECT_EQ(ByteFromField("1" + std::string(400, '0') + "e-1"), std::nullopt);
  EXPECT_EQ(ByteFromField("0." + std::string(400, '0') + "1e+10"), std::optional<std::uint8_t>(0));
  EXPECT_EQ(DecimalNumber("2" + std::string(330, '6') + "E-0"), std::nullopt);
}

}  // namespace
}  // namespace zk
