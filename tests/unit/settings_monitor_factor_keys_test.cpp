#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "settings/options_file.h"
#include "unit/utf16_bytes.h"

namespace zk {
namespace {

using Factors = std::map<std::string, std::string>;

Factors FactorsOf(const Options& o) { return {o.monitorFactors.byKey.begin(), o.monitorFactors.byKey.end()}; }

TEST(MonitorFactorKeys, AreReadAsLenientlyAsTheOtherKeys) {
  struct Case {
    const char* what;
    std::string bytes;
    Factors expected;
  };
  const Case cases[] = {
      {"one a monitor",
       "CalibrationFactor.GSM5B7F.1A2B=1.0234\r\nCalibrationFactor.DEL4321-2=0.98\r\n",
       {{"DEL4321-2", "0.98"}, {"GSM5B7F.1A2B", "1.0234"}}},
      {"blanks around, the key's letter case",
       "  calibrationfactor.GSM5B7F \t= 1.05 \r\n",
       {{"GSM5B7F", "1.05"}}},
      {"beside the other keys", "SnapRadius=5\nCalibrationFactor.A_1=1.1\nLoupeZoom=4\n", {{"A_1", "1.1"}}},
      {"a whole number, a point at either end",
       "CalibrationFactor.A=1\nCalibrationFactor.B=.5\nCalibrationFactor.C=2.\n",
       {{"A", "1"}, {"B", ".5"}, {"C", "2."}}},
      {"the later of two lines counts, whatever its letter case",
       "CalibrationFactor.ab=1.1\nCalibrationFactor.AB=1.2\n",
       {{"ab", "1.2"}}},
      {"a later value that is none leaves the box's", "CalibrationFactor.A=1.1\nCalibrationFactor.A=x\n", {}},
      {"values that are no factor",
       "CalibrationFactor.A=\nCalibrationFactor.B=0\nCalibrationFactor.C=10\nCalibrationFactor.D=-1.1\n"
       "CalibrationFactor.E=1,05\nCalibrationFactor.F=1.0.5\nCalibrationFactor.G=1e0\nCalibrationFactor.H=0."
       "000\n",
       {}},
      {"names that are no monitor's",
       "CalibrationFactor.=1.1\nCalibrationFactor=1.1\nCalibrationFactor.A B=1.1\nCalibrationFactor.A/B=1.1\n"
       "; CalibrationFactor.A=1.1\nCalibrationFactorA=1.1\n",
       {}},
      {"in UTF-16", Utf16FileBytes(u"CalibrationFactor.GSM1=1.02\r\n"), {{"GSM1", "1.02"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FactorsOf(ParseOptionsFile(c.bytes)), c.expected);
  }
}

TEST(MonitorFactorKeys, FollowTheOtherKeysInANewFileAndReadBack) {
  Options o;
  o.snapRadius = 12;
  o.monitorFactors.set("GSM5B7F", "1.031940");
  o.monitorFactors.set("DEL4321", "0.98");
  const std::string bytes = OptionsFileBytes(o);
  EXPECT_TRUE(bytes.ends_with("\r\nCalibrationFactor.DEL4321=0.98\r\nCalibrationFactor.GSM5B7F=1.031940\r\n"))
      << bytes;
  EXPECT_EQ(ParseOptionsFile(bytes), o);
}

// A monitor's line is touched only when its factor changed in the run; a
// monitor not connected keeps its line.
TEST(MonitorFactorKeys, AreEditedOnlyWhereAFactorChanged) {
  struct Case {
    const char* what;
    std::string bytes;
    std::function<void(Options&)> change;
    std::string expected;
  };
  const std::string kept =
      "; office\r\nCalibrationFactor.OFFICE1 = 1.0400 \r\nCalibrationFactor.HOME2=0.97\r\n";
  const auto setHome = [](Options& o) { o.monitorFactors.set("HOME2", "1.012345"); };
  const Case cases[] = {
      {"nothing changed: every byte stays", kept, [](Options&) {}, kept},
      {"another setting changed: the factors' lines stay", kept, [](Options& o) { o.snapToEdges = true; },
       kept + "SnapToEdges=1\r\n"},
      {"one factor changed in its line, the other monitor's kept", kept, setHome,
       "; office\r\nCalibrationFactor.OFFICE1 = 1.0400 \r\nCalibrationFactor.HOME2=1.012345\r\n"},
      {"a new monitor's line at the end, with the file's line end", "LoupeZoom=4\n",
       [](Options& o) { o.monitorFactors.set("NEW3", "1.1"); }, "LoupeZoom=4\nCalibrationFactor.NEW3=1.1\n"},
      {"returned to the box's: its value emptied, the blanks around it kept", kept,
       [](Options& o) { o.monitorFactors.set("OFFICE1", std::nullopt); },
       "; office\r\nCalibrationFactor.OFFICE1 =  \r\nCalibrationFactor.HOME2=0.97\r\n"},
      {"the line keeps its spelling of the key", "calibrationfactor.home2=0.97\r\n", setHome,
       "calibrationfactor.home2=1.012345\r\n"},
      {"the later of two lines", "CalibrationFactor.HOME2=0.9\r\nCalibrationFactor.HOME2=0.97\r\n", setHome,
       "CalibrationFactor.HOME2=0.9\r\nCalibrationFactor.HOME2=1.012345\r\n"},
      {"a value that was none stays until a factor is set, then is replaced",
       "CalibrationFactor.HOME2=abc\r\n", setHome, "CalibrationFactor.HOME2=1.012345\r\n"},
      {"in UTF-16", Utf16FileBytes(u"CalibrationFactor.HOME2=0.97\r\n"), setHome,
       Utf16FileBytes(u"CalibrationFactor.HOME2=1.012345\r\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Options before = ParseOptionsFile(c.bytes);
    Options after = before;
    c.change(after);
    EXPECT_EQ(OptionsDiffer(before, after), c.bytes != c.expected);
    const std::string edited = EditOptionsFile(c.bytes, before, after).value_or("(not edited)");
    EXPECT_EQ(edited, c.expected);
    EXPECT_EQ(ParseOptionsFile(edited), after) << "reads back as the factors after the run";
  }
}

}  // namespace
}  // namespace zk
