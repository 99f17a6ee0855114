#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "settings/settings_file.h"
#include "settings_fixture.h"

namespace zk {
namespace {

// Every setting starts at 9 (the factor too), so a field the read leaves
// alone shows as 9.
constexpr const char* kUntouched = "9,9,9,9,9,9,9,9,9,9,9,9,9,9";
constexpr const char* kBoxBefore = "0.9";

void FillWithNines(Settings& s) { s = {9, 9, 9, 9, 9, 9, 9, 9.0, 9, 9, 9, 9, 9, 9}; }

// A line of n fields whose last one, into hoseiGuideDone, is 7.
std::string LineOfFields(int n) {
  std::string line = "1,80,3,0,5,2,1,1.00,4500,3000,6000,4200,0";
  for (int i = 14; i < n; ++i) line += ",0";
  return line + ",7\r\n";
}

// A file of exactly `size` bytes that reads as the lone 2: the numeric
// rule passes over blanks.
std::string LoneTwoOfSize(std::size_t size) { return "2" + std::string(size - 3, ' ') + "\r\n"; }

struct ReadCase {
  const char* what;
  std::optional<std::string> file;  // nullopt: no AppData.dat
  std::string settings;             // as Describe writes them
  std::string box;
  bool correctionButtonEnabled;
  bool fails;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.what; }

class ReadSettings : public SettingsTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadSettings, StoresEachFieldUntilTheFirstFailure) {
  const ReadCase& c = GetParam();
  FillWithNines(app.settings);
  app.frmMain.txtHosei.setText(kBoxBefore);
  if (c.file) storeBytes(*c.file);

  ReadSettingsFile(app);

  EXPECT_EQ(Describe(app.settings), c.settings);
  EXPECT_EQ(app.frmMain.txtHosei.text(), c.box);
  EXPECT_EQ(app.frmMain.cmdHosei.enabled(), c.correctionButtonEnabled);
  EXPECT_EQ(shown(), c.fails ? std::vector<Shown>{kReadFailed} : std::vector<Shown>{});
}

const ReadCase kReadCases[] = {
    {"no file", std::nullopt, kUntouched, kBoxBefore, true, false},
    {"an empty file", "", kUntouched, kBoxBefore, true, false},
    {"the lone 2", "2", "2,9,9,9,9,9,9,9,9,9,9,9,9,9", kBoxBefore, true, false},
    {"a typical line", "1,80,3,0,5,2,1,1.00,4500,3000,6000,4200,0,1\r\n",
     "1,80,3,0,5,2,1,1,4500,3000,6000,4200,0,1", "1.00", true, false},
    {"a 15th field overwrites the 14th", "0,80,0,0,0,1,0,1.00,0,0,0,0,0,0,1\r\n",
     "0,80,0,0,0,1,0,1,0,0,0,0,0,1", "1.00", true, false},
    {"a byte of 300", "1,80,300,4,4\r\n", "1,80,9,9,9,9,9,9,9,9,9,9,9,9", kBoxBefore, true, true},
    {"a byte of -1", "1,-1,3\r\n", "1,9,9,9,9,9,9,9,9,9,9,9,9,9", kBoxBefore, true, true},
    {"halves round to even", "2.5,3.5,0.5,1.5,-0.5,255.4,1e2\r\n", "2,4,0,2,0,255,100,9,9,9,9,9,9,9",
     kBoxBefore, true, false},
    {"255.5 rounds to 256, too big for a byte", "1,255.5,3\r\n", "1,9,9,9,9,9,9,9,9,9,9,9,9,9", kBoxBefore,
     true, true},
    {"the leading number of odd fields", "abc,,7x, 1 2 ,\t+3,-0,1e\r\n", "0,0,7,12,3,0,1,9,9,9,9,9,9,9",
     kBoxBefore, true, false},
    {"calibration 1.0", "0,80,0,0,0,1,0,1.0,0,0,0,0,0,0\r\n", "0,80,0,0,0,1,0,1,0,0,0,0,0,0", "1.0", false,
     false},
    {"calibration 1.05 in single precision", "0,80,0,0,0,1,0,1.05,0,0,0,0,0,0\r\n",
     "0,80,0,0,0,1,0,1.0499999523162842,0,0,0,0,0,0", "1.05", false, false},
    {"calibration empty", "0,80,0,0,0,1,0,,0,0,0,0,0,0\r\n", "0,80,0,0,0,1,0,1,0,0,0,0,0,0", kBoxBefore, true,
     false},
    {"calibration x", "1,80,3,0,5,2,1,x,4500,3000,6000,4200,0,1\r\n", "1,80,3,0,5,2,1,9,9,9,9,9,9,9",
     kBoxBefore, true, true},
    {"calibration with a letter the box filters out", "0,80,0,0,0,1,0,1.5E-1,0,0,0,0,0,0\r\n",
     "0,80,0,0,0,1,0,0.15000000596046448,0,0,0,0,0,0", "", false, false},
    {"negative and extreme stored points", "0,80,0,0,0,1,0,1.00,-300,-1,2147483647,-2147483648,0,0\r\n",
     "0,80,0,0,0,1,0,1,-300,-1,2147483647,-2147483648,0,0", "1.00", true, false},
    {"a stored point past int32", "0,80,0,0,0,1,0,1.00,2147483648,1\r\n", "0,80,0,0,0,1,0,1,9,9,9,9,9,9",
     "1.00", true, true},
    {"255 fields", LineOfFields(255), "1,80,3,0,5,2,1,1,4500,3000,6000,4200,0,7", "1.00", true, false},
    // The index overflows after the 256th field has been stored.
    {"256 fields", LineOfFields(256), "1,80,3,0,5,2,1,1,4500,3000,6000,4200,0,7", "1.00", true, true},
    // The 256th comma already fails the splitting: nothing is stored.
    {"257 fields", LineOfFields(257), kUntouched, kBoxBefore, true, true},
    {"an invalid code page 932 sequence", "1,80,\x82", kUntouched, kBoxBefore, true, true},
    // The bound of what counts as a settings file.
    {"64 KiB", LoneTwoOfSize(64 * 1024), "2,9,9,9,9,9,9,9,9,9,9,9,9,9", kBoxBefore, true, false},
    {"64 KiB and one byte", LoneTwoOfSize(64 * 1024 + 1), kUntouched, kBoxBefore, true, true},
};

INSTANTIATE_TEST_SUITE_P(Table, ReadSettings, ::testing::ValuesIn(kReadCases));

TEST_F(SettingsTest, CollectsTheFieldsInTheHiddenListInPlaceOfItsOldEntries) {
  struct Case {
    const char* file;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"1,,2\r\n", {"1", "", "2\r\n"}},
      {"1,2,", {"1", "2", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    app.frmMain.List1.clear();
    app.frmMain.List1.addItem("old");
    storeBytes(c.file);
    ReadSettingsFile(app);
    EXPECT_EQ(app.frmMain.List1.items(), c.fields);
  }
}

TEST_F(SettingsTest, AShutdownDuringTheReadStopsTheSplittingAfterTheFieldJustAppended) {
  FillWithNines(app.settings);
  storeBytes("1,80,3,0,5,2,1,1.00,4500,3000,6000,4200,0,1\r\n");
  backend.onYield = [this] {
    if (backend.yields == 3) app.appState.closing = 1;
  };

  ReadSettingsFile(app);

  EXPECT_EQ(app.frmMain.List1.items(), (std::vector<std::string>{"1", "80", "3"}));
  EXPECT_EQ(Describe(app.settings), "1,80,3,9,9,9,9,9,9,9,9,9,9,9");
  EXPECT_TRUE(backend.messages.empty());
}

TEST_F(SettingsTest, AFailedReadClosesTheOverlayAndSaysNothingOnceShutdownRan) {
  for (const std::uint8_t closing : {0, 1}) {
    SCOPED_TRACE(closing ? "closing" : "running");
    backend.messages.clear();
    app.appState.closing = closing;
    app.frmScale.show();
    storeBytes("300\r\n");

    ReadSettingsFile(app);

    EXPECT_FALSE(app.isFormLoaded("frmScale"));
    EXPECT_EQ(shown(), closing ? std::vector<Shown>{} : std::vector<Shown>{kReadFailed});
  }
}

}  // namespace
}  // namespace zk
