/*
 * Checks how monitors get keys that stay distinct, and how DescribeMonitors writes key, name and
 * size into a monitor list. Each MonitorReport pairs raw EDID bytes with a device path; IdentityOf
 * reduces it to an identity, and MonitorKeys then looks at all identities together, since only the
 * comparison shows which of them need more than the model. The helpers build the EDID bytes and
 * the paths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/monitor_identity.h"
#include "unit/edid_bytes.h"

namespace zk {
namespace {

// The monitor's device interface as Windows names it, on a target of an adapter.
std::string Device(const std::string& model, const std::string& target) {
  return "\\\\?\\DISPLAY#" + model + "#5&2b4bc2b&0&" + target + "#{e6f07b5f-ee97-4a90-b076-33f57bf4eaa7}";
}

// Wine's: no EDID, every monitor of the same model, an instance each.
std::string WineDevice(int n) {
  // The instance has no UID part as in Device(), so the whole of it, "0000&0000", ends up in the
  // key as "0000_0000". One digit is appended to "000", so n has to stay below 10 for four digits.
  return "\\\\?\\DISPLAY#Default_Monitor#000" + std::to_string(n) +
         "&0000#{E6F07B5F-EE97-4A90-B076-33F57BF4EAA7}";
}

// With an empty serialText the default number still tells the monitor's serial: 0x4C4B3031 is the
// 1279995953 in the keys below. Pass 0 as well for a monitor without any serial number.
std::string Dell(const std::string& serialText, std::uint32_t serialNumber = 0x4C4B3031) {
  EdidBlock b;
  b.serialText = serialText;
  b.serialNumber = serialNumber;
  return b.bytes();
}

// Maker and product code make up the model part of a key, the code as four hex digits: "GSM" and
// 0x5B7F give "GSM5B7F".
std::string Model(const std::string& maker, std::uint16_t productCode) {
  EdidBlock b;
  b.maker = maker;
  b.productCode = productCode;
  return b.bytes();
}

// Adding 1 to the last byte leaves a sum of 1 instead of 0, so the EDID is refused and the key has
// to come from the device path.
std::string BadChecksum(std::string bytes) {
  bytes[127] = static_cast<char>(bytes[127] + 1);
  return bytes;
}

// The keys come back in the order of the reports, which the comparisons below rely on.
std::vector<std::string> KeysOf(const std::vector<MonitorReport>& reports) {
  std::vector<MonitorIdentity> identities;
  for (const MonitorReport& r : reports) identities.push_back(IdentityOf(r));
  return MonitorKeys(identities);
}

// Parts are added step by step, and only to keys that are still alike: model, serial number,
// connector, then a counter from 2. Of three DELA0C4 where one has the serial SN1, that one stops
// at DELA0C4_SN1, and the other two go on to their UIDs. The counter skips a key already in use,
// even one later in the list, hence _3 before _2. A run of characters not allowed becomes one
// underscore, and none is left at the end: "Mon \xC3\xA4(1)" gives "Mon_1".
TEST(MonitorKeys, AKeyIsTheModelThenWhatTellsAlikeModelsApart) {
  struct Case {
    const char* what;
    std::vector<MonitorReport> reports;
    std::vector<std::string> keys;
  } cases[] = {
      {"one monitor", {{Dell("7MT0186B1PKL"), Device("DELA0C4", "UID4352")}}, {"DELA0C4"}},
      {"two models, serial numbers not wanted",
       {{Dell("7MT0186B1PKL"), Device("DELA0C4", "UID4352")},
        {Model("GSM", 0x5B7F), Device("GSM5B7F", "UID4353")}},
       {"DELA0C4", "GSM5B7F"}},
      {"two of a model: the serial numbers",
       {{Dell("7MT0186B1PKL"), Device("DELA0C4", "UID4352")},
        {Dell("7MT0186B2PKL"), Device("DELA0C4", "UID4353")}},
       {"DELA0C4_7MT0186B1PKL", "DELA0C4_7MT0186B2PKL"}},
      {"the 32-bit serial number where there is no text",
       {{Dell("", 1001), Device("DELA0C4", "UID4352")}, {Dell("", 1002), Device("DELA0C4", "UID4353")}},
       {"DELA0C4_1001", "DELA0C4_1002"}},
      {"the same serial number: the connector too",
       {{Dell("", 0x01010101), Device("DELA0C4", "UID4352")},
        {Dell("", 0x01010101), Device("DELA0C4", "UID4353")}},
       {"DELA0C4_16843009_UID4352", "DELA0C4_16843009_UID4353"}},
      {"no serial number: the connector",
       {{Dell("", 0), Device("DELA0C4", "UID4352")}, {Dell("", 0), Device("DELA0C4", "UID4353")}},
       {"DELA0C4_UID4352", "DELA0C4_UID4353"}},
      {"only the two alike get more",
       {{Dell("", 0), Device("DELA0C4", "UID1")},
        {Dell("SN1"), Device("DELA0C4", "UID2")},
        {Dell("", 0), Device("DELA0C4", "UID3")},
        {Model("GSM", 0x5B7F), Device("GSM5B7F", "UID4")}},
       {"DELA0C4_UID1", "DELA0C4_SN1", "DELA0C4_UID3", "GSM5B7F"}},
      {"serial numbers alike but for the letter case: the connector",
       {{Dell("ab1"), Device("DELA0C4", "UID1")}, {Dell("AB1"), Device("DELA0C4", "UID2")}},
       {"DELA0C4_ab1_UID1", "DELA0C4_AB1_UID2"}},
      {"Wine's monitors: the device's model, then the target",
       {{"", WineDevice(0)}, {"", WineDevice(1)}, {"", WineDevice(2)}},
       {"Default_Monitor_0000_0000", "Default_Monitor_0001_0000", "Default_Monitor_0002_0000"}},
      {"no EDID the system could read: its device",
       {{BadChecksum(Dell("")), Device("DELA0C4", "UID4352")}, {"", "DISPLAY\\GSM5B7F\\5&2b4bc2b&0&UID4353"}},
       {"DELA0C4", "GSM5B7F"}},
      {"an EDID and no device", {{Dell("X"), ""}}, {"DELA0C4"}},
      {"nothing at all", {{"", ""}, {"", ""}}, {"", ""}},
      {"nothing tells them apart: numbered",
       {{Dell(""), ""}, {Dell(""), ""}, {Dell(""), ""}},
       {"DELA0C4_1279995953", "DELA0C4_1279995953_2", "DELA0C4_1279995953_3"}},
      {"a number past the keys that follow",
       {{Dell(""), ""}, {Dell(""), ""}, {"", Device("DELA0C4_1279995953_2", "UID9")}},
       {"DELA0C4_1279995953", "DELA0C4_1279995953_3", "DELA0C4_1279995953_2"}},
      {"what a key may not hold",
       {{Dell("SN 12/34"), Device("DELA0C4", "UID1")},
        {Dell("B"), Device("DELA0C4", "UID2")},
        {"", "\\\\?\\DISPLAY#Mon \xC3\xA4(1)#4&1&0&UID7#{x}"}},
       {"DELA0C4_SN_12_34", "DELA0C4_B", "Mon_1"}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeysOf(c.reports), c.keys) << c.what;
}

// Reports belong to monitors by position. The resolution used for the size comes from the
// monitor's bounds: the second one is 3120 - 1920 = 1200 wide and 1200 + 720 = 1920 high, so its
// size is turned to 324 x 518.
TEST(DescribeMonitors, EachMonitorGetsItsKeyNameAndTheSizeItReportsForItsResolution) {
  MonitorList monitors = {
      {{0, 0, 1920, 1200}, {0, 0, 1920, 1160}, 96, true},
      {{1920, -720, 3120, 1200}, {1920, -720, 3120, 1200}, 96, false},  // turned on its side
      {{-1920, 0, 0, 1080}, {-1920, 0, 0, 1080}, 96, false},
      {{0, 1200, 1024, 1968}, {0, 1200, 1024, 1968}, 96, false},
  };
  // There are four monitors but three reports. The old values show that the one without a report
  // is cleared and does not keep what an earlier call left.
  monitors[3].key = "old";
  monitors[3].name = "old";
  monitors[3].widthMm = 1;
  // Without a name in the EDID, the name the system gives in the report is used.
  EdidBlock nameless;
  nameless.name = "";
  nameless.serialText = "B";
  const std::vector<MonitorReport> reports = {
      {Dell("A"), Device("DELA0C4", "UID1"), "Generic PnP Monitor"},
      {nameless.bytes(), Device("DELA0C4", "UID2"), "Generic PnP Monitor"},
      {"", WineDevice(0), "Generic Non-PnP Monitor"},
  };
  DescribeMonitors(monitors, reports);
  struct Expected {
    std::string key, name;
    int widthMm, heightMm;
  } expected[] = {
      {"DELA0C4_A", "DELL U2415", 518, 324},
      {"DELA0C4_B", "Generic PnP Monitor", 324, 518},
      {"Default_Monitor", "Generic Non-PnP Monitor", 0, 0},
      {"", "", 0, 0},  // none reported
  };
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    EXPECT_EQ(monitors[i].key, expected[i].key) << i;
    EXPECT_EQ(monitors[i].name, expected[i].name) << i;
    EXPECT_EQ(monitors[i].widthMm, expected[i].widthMm) << i;
    EXPECT_EQ(monitors[i].heightMm, expected[i].heightMm) << i;
  }
}

}  // namespace
}  // namespace zk
