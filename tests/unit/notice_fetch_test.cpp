#include "notice/notice_fetch.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "notice/notice_page.h"
#include "notice/notice_settings.h"
#include "platform/headless/headless_backend.h"
#include "platform/text_decoding.h"

namespace zk {
namespace {

using namespace std::string_literals;

const std::string kFffd = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// "お知らせ" in each form the cases use.
const std::string kNoticeUtf8 = "\xE3\x81\x8A\xE7\x9F\xA5\xE3\x82\x89\xE3\x81\x9B";
const std::string kNoticeCp932 = "\x82\xA8\x92\x6D\x82\xE7\x82\xB9";

struct BodyCase {
  const char* what;
  const char* contentType;
  std::string body;
  std::string text;
  const char* charset;
};

void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.what; }

class HttpBodyDecoding : public ::testing::TestWithParam<BodyCase> {};

TEST_P(HttpBodyDecoding, ReadsTheDeclaredCharsetAndReplacesWhatDoesNotDecode) {
  const BodyCase& c = GetParam();
  const DecodedBody d = DecodeHttpBody(c.body, CharsetOfContentType(c.contentType));
  EXPECT_EQ(d.text, c.text);
  EXPECT_EQ(d.charset, c.charset);
}

INSTANTIATE_TEST_SUITE_P(
    ShiftJis, HttpBodyDecoding,
    ::testing::Values(
        BodyCase{"Shift_JIS", "text/html; charset=Shift_JIS", kNoticeCp932, "お知らせ", "shift_jis"},
        BodyCase{"Windows-31J: NEC row 13, an IBM extension and 0x5C as a backslash",
                 "text/html; charset=Windows-31J", "\x87\x40\xFA\x40\x5C", "①ⅰ\\", "windows-31j"},
        BodyCase{"CP932: half-width katakana", "text/html; charset=CP932", "\xB1\xB2\xDF", "ｱｲﾟ", "cp932"},
        BodyCase{"a lead byte without its second byte", "text/html; charset=sjis", "\x82\xA0\x81 \x82\xA2",
                 "あ" + kFffd + " い", "sjis"},
        BodyCase{"an unassigned pair leaves its ASCII second byte", "text/html; charset=Shift_JIS",
                 "\x85\x65-stop", kFffd + "e-stop", "shift_jis"},
        BodyCase{"bytes that are no character", "text/html; charset=Shift_JIS", "\x80\xA0\xFD\xFE\xFF",
                 kFffd + kFffd + kFffd + kFffd + kFffd, "shift_jis"},
        BodyCase{"NUL dropped", "text/html; charset=Shift_JIS", "\x82\xA0\0\x82\xA2"s, "あい", "shift_jis"}));

INSTANTIATE_TEST_SUITE_P(
    EucJp, HttpBodyDecoding,
    ::testing::Values(
        BodyCase{"JIS X 0208", "text/html; charset=EUC-JP", "\xA4\xAA\xC3\xCE\xA4\xE9\xA4\xBB\xA1\xA7",
                 "お知らせ：", "euc-jp"},
        BodyCase{"half-width katakana after SS2, JIS X 0212 after SS3", "text/html; charset=euc-jp",
                 "a\x8E\xB1\x8E\xB2\x8F\xB0\xA1"
                 "b",
                 "aｱｲ" + kFffd + "b", "euc-jp"},
        BodyCase{"a lead byte without its second byte", "text/html; charset=EUC-JP", "\xA4 x", kFffd + " x",
                 "euc-jp"},
        BodyCase{"NUL dropped", "text/html; charset=EUC-JP", "\xBF\xB7\0\xC8\xC7"s, "新版", "euc-jp"}));

INSTANTIATE_TEST_SUITE_P(
    Iso2022Jp, HttpBodyDecoding,
    ::testing::Values(BodyCase{"JIS X 0208 between ESC $ B and ESC ( B", "text/html; charset=ISO-2022-JP",
                               "\x1B$B$*CN$i$;!'\x1B(B e-stop", "お知らせ： e-stop", "iso-2022-jp"},
                      BodyCase{"ESC $ @ and JIS X 0201 Roman after ESC ( J", "text/html; charset=iso-2022-jp",
                               "\x1B$@?7HG\x1B(J\\~\x1B(B\\~", "新版¥‾\\~", "iso-2022-jp"},
                      BodyCase{"half-width katakana after ESC ( I and between SO and SI",
                               "text/html; charset=ISO-2022-JP",
                               "\x1B(I12\x1B(B3\x0E\x31\x32\x0F"
                               "4",
                               "ｱｲ3ｱｲ4", "iso-2022-jp"},
                      BodyCase{"half a character, then ASCII again", "text/html; charset=ISO-2022-JP",
                               "\x1B$B$\x1B(Bx", kFffd + "x", "iso-2022-jp"},
                      BodyCase{"an eight-bit byte", "text/html; charset=ISO-2022-JP",
                               "a\xA4"
                               "b",
                               "a" + kFffd + "b", "iso-2022-jp"}));

INSTANTIATE_TEST_SUITE_P(
    SingleByte, HttpBodyDecoding,
    ::testing::Values(BodyCase{"windows-1252 is code page 1252, not Latin-1",
                               "text/html; charset=windows-1252", "\x80\x9F\xE9", "€Ÿé", "windows-1252"},
                      BodyCase{"a byte code page 1252 leaves free is its C1 control",
                               "text/html; charset=windows-1252", "\x81", "\xC2\x81", "windows-1252"},
                      BodyCase{"ISO-8859-1", "text/html; charset=ISO-8859-1", "\x80\xE9",
                               "\xC2\x80"
                               "é",
                               "iso-8859-1"},
                      BodyCase{"US-ASCII", "text/html; charset=us-ascii", "a\xE9", "a" + kFffd, "us-ascii"}));

INSTANTIATE_TEST_SUITE_P(
    Unicode, HttpBodyDecoding,
    ::testing::Values(
        BodyCase{"UTF-16 without a byte-order mark is big-endian", "text/html; charset=UTF-16",
                 "\x30\x42\x00\x41"s, "あA", "utf-16"},
        BodyCase{"UTF-16LE without a byte-order mark", "text/html; charset=utf-16le", "\x42\x30"s, "あ",
                 "utf-16le"},
        BodyCase{"a UTF-16LE byte-order mark", "text/html; charset=UTF-16", "\xFF\xFE\x42\x30"s, "あ",
                 "utf-16le"},
        BodyCase{"a UTF-16BE byte-order mark over the header", "text/html; charset=Shift_JIS",
                 "\xFE\xFF\x30\x42"s, "あ", "utf-16be"},
        BodyCase{"a surrogate pair", "text/html; charset=utf-16be", "\xD8\x3D\xDE\x00"s, "😀", "utf-16be"},
        BodyCase{"a lone surrogate and an odd byte", "text/html; charset=utf-16be", "\xD8\x3D\x00\x41\x00"s,
                 kFffd + "A" + kFffd, "utf-16be"},
        BodyCase{"UTF-16 NUL dropped", "text/html; charset=utf-16be",
                 "\x00"
                 "a\x00\x00\x00"
                 "b"s,
                 "ab", "utf-16be"},
        BodyCase{"a UTF-8 byte-order mark over the header", "text/html; charset=Shift_JIS",
                 "\xEF\xBB\xBF\xE3\x81\x82", "あ", "utf-8"},
        BodyCase{"UTF-8: a stray byte", "text/html; charset=utf-8",
                 "a\xFF"
                 "b",
                 "a" + kFffd + "b", "utf-8"},
        BodyCase{"UTF-8: an overlong form", "text/html; charset=utf-8", "\xC0\xAF", kFffd + kFffd, "utf-8"},
        BodyCase{"UTF-8: a surrogate", "text/html; charset=utf-8", "\xED\xA0\x80", kFffd + kFffd + kFffd,
                 "utf-8"},
        BodyCase{"UTF-8: a truncated sequence is one character", "text/html; charset=utf-8",
                 "\xE3\x81"
                 "a",
                 kFffd + "a", "utf-8"},
        BodyCase{"UTF-8 NUL dropped", "text/html; charset=utf-8", "a\0b"s, "ab", "utf-8"}));

INSTANTIATE_TEST_SUITE_P(
    Undeclared, HttpBodyDecoding,
    ::testing::Values(BodyCase{"valid UTF-8 is UTF-8", "text/html", kNoticeUtf8, "お知らせ", ""},
                      BodyCase{"other bytes are code page 932", "text/html", kNoticeCp932, "お知らせ", ""},
                      BodyCase{"neither: what does not decode is replaced", "text/html", "abc\x81",
                               "abc" + kFffd, ""},
                      BodyCase{"NUL dropped", "", "x\0y"s, "xy", ""},
                      BodyCase{"an unknown charset is declared and read as an undeclared one",
                               "text/html; charset=koi8-r", kNoticeCp932, "お知らせ", "koi8-r"}));

struct PageCase {
  const char* what;
  HttpResponse response;
  std::string page;
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.what; }

class NoticePageDecoding : public ::testing::TestWithParam<PageCase> {};

TEST_P(NoticePageDecoding, TakesTheDeclaredReadingElseReadsTheBytesAsUtf8OrCodePage932) {
  EXPECT_EQ(NoticePageText(GetParam().response), GetParam().page);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, NoticePageDecoding,
    ::testing::Values(
        PageCase{"declared UTF-8 is never read as code page 932",
                 HeadlessBackend::Served(kNoticeUtf8, "text/html; charset=utf-8"), "お知らせ"},
        PageCase{"declared Shift_JIS", HeadlessBackend::Served(kNoticeCp932, "text/html; charset=Shift_JIS"),
                 "お知らせ"},
        PageCase{"a declared charset's reading stands", HttpResponse{"a???", "a\xFF\xFE\xFD", "utf-8"},
                 "a???"},
        PageCase{"a UTF-8 byte-order mark declares UTF-8",
                 HeadlessBackend::Served("\xEF\xBB\xBF" + kNoticeUtf8, "text/html"), "お知らせ"},
        PageCase{"none declared, plain ASCII", HeadlessBackend::Served("<p>notice</p>"), "<p>notice</p>"},
        PageCase{"none declared, UTF-8 that would also read as code page 932",
                 HeadlessBackend::Served(kNoticeUtf8), "お知らせ"},
        PageCase{"none declared, code page 932", HeadlessBackend::Served(kNoticeCp932), "お知らせ"},
        PageCase{"none declared, the client's \"???\" do not count",
                 HttpResponse{"????????", kNoticeCp932, ""}, "お知らせ"},
        PageCase{"none declared, the client gave no text", HttpResponse{"", kNoticeCp932, ""},
                 "お知らせ"},
        PageCase{"none declared, bytes that are neither", HeadlessBackend::Served("abc\x81"), "abc" + kFffd},
        PageCase{"nothing at all", HttpResponse{"", "", ""}, ""}));

TEST(NoticePageDecoding, FindsBothMarkersOnAnUndeclaredCodePage932Page) {
  // "<html>Zelkoraお知らせ：新版<BR><BR>e-stop：AbC1234</html>", no charset
  const std::string bytes =
      "<html>Zelkora\x82\xA8\x92\x6D\x82\xE7\x82\xB9\x81\x46\x90\x56\x94\xC5<BR><BR>e-stop\x81\x46"
      "AbC1234</html>";
  const std::string page = NoticePageText(HeadlessBackend::Served(bytes, "text/html"));
  EXPECT_TRUE(CommandsEmergencyStop(page, "AbC1234"));
  EXPECT_EQ(ExtractAnnouncement(page), "新版\r\n");
}

class NoticeFetch : public ::testing::Test {
 protected:
  HeadlessBackend backend;
};

TEST_F(NoticeFetch, AsksTheServersPageWithTheStepTimeOutsAndTheWholeFetchBounds) {
  int yieldsBeforeRequest = -1;
  backend.onHttpWait = [&] { yieldsBeforeRequest = backend.yields; };
  backend.httpAnswers.push_back(HeadlessBackend::Served("<p>hello</p>"));

  EXPECT_EQ(FetchNoticePage(backend, "http://127.0.0.1:8123/"), "<p>hello</p>");

  ASSERT_EQ(backend.httpRequests.size(), 1u);
  const HttpRequest& r = backend.httpRequests[0];
  EXPECT_EQ(r.url, "http://127.0.0.1:8123/zelkora/start-up0002.html");
  EXPECT_EQ(r.resolveTimeoutMs, 10000);
  EXPECT_EQ(r.connectTimeoutMs, 10000);
  EXPECT_EQ(r.sendTimeoutMs, 10000);
  EXPECT_EQ(r.receiveTimeoutMs, 10000);
  EXPECT_EQ(r.wholeFetchTimeoutMs, 40000);
  EXPECT_EQ(r.maxBodyBytes, 1024u * 1024u);
  EXPECT_GE(r.maxRedirects, 1);
  EXPECT_LE(r.maxRedirects, 5);
  EXPECT_EQ(yieldsBeforeRequest, 2) << "window events run before opening and before sending";
}

TEST_F(NoticeFetch, GivesTheEmptyPageWithoutAServerOrAnAnswer) {
  EXPECT_EQ(FetchNoticePage(backend, ""), "");
  EXPECT_EQ(FetchNoticePage(backend, "ftp://example.com"), "");
  EXPECT_TRUE(backend.httpRequests.empty()) << "no host is contacted without a server";

  EXPECT_EQ(FetchNoticePage(backend, "http://127.0.0.1:1"), "");  // nothing came back
}

TEST(NoticePageUrl, TakesAnHttpOrHttpsBaseWithAnOptionalPortOnly) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"http://notice.example.com", "http://notice.example.com/zelkora/start-up0002.html"},
      {"HTTPS://Notice.example.com:8443/", "HTTPS://Notice.example.com:8443/zelkora/start-up0002.html"},
      {"hTtP://notice.example.com", "hTtP://notice.example.com/zelkora/start-up0002.html"},
      {"http://[::1]:8080", "http://[::1]:8080/zelkora/start-up0002.html"},
      {"", std::nullopt},
      {"notice.example.com", std::nullopt},
      {"http:/", std::nullopt},
      {"http://", std::nullopt},
      {"http://host/path", std::nullopt},
      {"http://host:0", std::nullopt},
      {"http://host:port", std::nullopt},
      {"http://user@host", std::nullopt},
      {"http://host?q", std::nullopt},
  };
  for (const auto& [base, url] : cases) EXPECT_EQ(NoticePageUrl(base), url) << base;
}

TEST(NoticeServer, TheEnvironmentOverridesTheBuildEvenWithNothing) {
  HeadlessBackend backend;
  backend.environment[kNoticeServerVariable] = "http://127.0.0.1:8123";
  EXPECT_EQ(NoticeServer(backend), "http://127.0.0.1:8123");
  backend.environment[kNoticeServerVariable] = "";
  EXPECT_EQ(NoticeServer(backend), "");
}

TEST(ContentTypeCharset, IsTheCharsetParameterInLowerCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"text/html; charset=Shift_JIS", "shift_jis"},
      {"text/html;charset=\"UTF-8\"", "utf-8"},
      {"text/html; charset = euc-jp; q=1", "euc-jp"},
      {"text/html", ""},
      {"text/html; xcharset=utf-8", ""},
  };
  for (const auto& [header, charset] : cases) EXPECT_EQ(CharsetOfContentType(header), charset) << header;
}

}  // namespace
}  // namespace zk
