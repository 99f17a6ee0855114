#include "notice/notice_page.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace zk {
namespace {

constexpr const char* kCode = "AbC1234";

struct StopCase {
  const char* what;
  const char* page;
  bool stops;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.what; }

class EmergencyStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(EmergencyStop, StopsOnlyOnTheMarkerFollowedByTheCode) {
  EXPECT_EQ(CommandsEmergencyStop(GetParam().page, kCode), GetParam().stops);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, EmergencyStop,
    ::testing::Values(StopCase{"the marker and the code", "e-stop：AbC1234", true},
                      StopCase{"inside markup", "<p>停止 e-stop：AbC1234</p>", true},
                      StopCase{"the code followed by blanks and more", "e-stop：AbC1234   x", true},
                      StopCase{"the marker in capitals only", "E-STOP：AbC1234", false},
                      StopCase{"the code in another letter case", "e-stop：abc1234", false},
                      StopCase{"seven other characters", "e-stop：XYZ9876", false},
                      StopCase{"six characters of the code, then the end", "e-stop：AbC123", false},
                      StopCase{"six characters of the code and a blank", "e-stop：AbC123 ", false},
                      StopCase{"a half-width colon", "e-stop:AbC1234", false},
                      StopCase{"an earlier marker in capitals comes first", "E-STOP：0000000 e-stop：AbC1234",
                               false},
                      StopCase{"no page", "", false}));

TEST(EmergencyStopCode, CountsCharactersNotBytes) {
  EXPECT_TRUE(CommandsEmergencyStop("e-stop：緊急停止コード。", "緊急停止コード"));
  EXPECT_FALSE(CommandsEmergencyStop("e-stop：緊急停止コ", "緊急停止コード"));
}

struct AnnouncementCase {
  const char* what;
  const char* text;
  std::optional<std::string> announcement;
};

void PrintTo(const AnnouncementCase& c, std::ostream* os) { *os << c.what; }

class Announcement : public ::testing::TestWithParam<AnnouncementCase> {};

TEST_P(Announcement, IsTheFirstParagraphAfterTheMarkerWithCrLfBreaks) {
  EXPECT_EQ(ExtractAnnouncement(GetParam().text), GetParam().announcement);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, Announcement,
    ::testing::Values(
        AnnouncementCase{"no marker", "<html>e-stop：none</html>", std::nullopt},
        AnnouncementCase{"the marker in another letter case", "zelkoraお知らせ：text", std::nullopt},
        AnnouncementCase{"two lines, then two tags in a row",
                         "<html>Zelkoraお知らせ： 一行目<br>二行目<BR><BR>残り</html>",
                         "一行目\r\n二行目\r\n"},
        AnnouncementCase{"<BR /> at the very end", "Zelkoraお知らせ：新版です<BR />", "新版です\r\n"},
        AnnouncementCase{"<br /> in any letter case", "Zelkoraお知らせ：a<bR />b<Br>c", "a\r\nb\r\nc"},
        AnnouncementCase{"line feeds become CR LF, a lone CR stays", "Zelkoraお知らせ：a\r\nb\nc\rd",
                         "a\r\nb\r\nc\rd"},
        AnnouncementCase{"a blank line ends it", "Zelkoraお知らせ：a\n\nb\r\n\r\nc", "a\r\n"},
        AnnouncementCase{"only blanks are trimmed", "Zelkoraお知らせ：  \ta \t ", "\ta \t"},
        AnnouncementCase{"the text after the first marker only", "前 Zelkoraお知らせ：A Zelkoraお知らせ：B",
                         "A Zelkoraお知らせ：B"},
        AnnouncementCase{"the marker at the very end", "page Zelkoraお知らせ：", ""},
        AnnouncementCase{"no empty line: to the end of the page", "Zelkoraお知らせ：a<BR>b</body></html>",
                         "a\r\nb</body></html>"}));

}  // namespace
}  // namespace zk
