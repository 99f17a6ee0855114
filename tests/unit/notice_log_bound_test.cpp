// InfoLog.txt is read whole up to 16 MiB, far more than the announcements
// of a lifetime; a larger log is none the program wrote.
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>

#include "notice_fixture.h"

namespace zk {
namespace {

constexpr const char* kSettings = "1,80,0,0,0,1,0,1.00,0,0,0,0,0,1";
// "<html>Zelkoraお知らせ：新しい版が出ました。<BR><BR>以上</html>"
const std::string kPage = "<html>" + kAnnouncementMarkerCp932 +
                          "\x90\x56\x82\xB5\x82\xA2\x94\xC5\x82\xAA\x8F\x6F\x82\xDC\x82\xB5\x82\xBD\x81\x42"
                          "<BR><BR>\x88\xC8\x8F\xE3</html>";
// "新しい版が出ました。" and its line end, as the log holds it.
const std::string kAnnouncementCp932 =
    "\x90\x56\x82\xB5\x82\xA2\x94\xC5\x82\xAA\x8F\x6F\x82\xDC\x82\xB5\x82\xBD\x81\x42\r\n";
constexpr const char* kLogUnreadable = "Zelkora InfoLogファイルオープンエラー";

struct BoundCase {
  const char* what;
  std::size_t size;
  bool read;
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.what; }

class NoticeLogBound : public NoticeShell, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(NoticeLogBound, IsReadUpToItsBoundAndAboveItIsReportedAndNeverOverwritten) {
  const BoundCase& c = GetParam();
  // The announcement the page carries, then blanks up to the size.
  const std::string held = kAnnouncementCp932 + "\r\n\r\n";
  const std::string log = held + std::string(c.size - held.size(), ' ');
  storeSettings(kSettings);
  storeLog(log);
  servePage(kPage);
  StartProgram(app);

  if (c.read) {
    EXPECT_EQ(timesShown(kLogUnreadable), 0);
    EXPECT_FALSE(app.frmInfo.loaded()) << "the log holds the announcement";
    return;
  }
  EXPECT_EQ(timesShown(kLogUnreadable), 1);
  ASSERT_TRUE(app.frmInfo.loaded()) << "nothing was read to hold it";
  app.frmInfo.Check1.setValue(1);
  app.frmInfo.Command1.click();
  EXPECT_TRUE(storedLog() == log) << "the log stays as it was";
}

INSTANTIATE_TEST_SUITE_P(Sizes, NoticeLogBound,
                         ::testing::Values(BoundCase{"16 MiB", std::size_t{16} << 20, true},
                                           BoundCase{"16 MiB and one byte", (std::size_t{16} << 20) + 1,
                                                     false}));

}  // namespace
}  // namespace zk
