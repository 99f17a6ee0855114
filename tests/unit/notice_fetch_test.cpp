#include "notice/notice_fetch.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "notice/notice_settings.h"
#include "platform/codepage932.h"
#include "platform/headless/headless_backend.h"
#include "platform/text_decoding.h"

namespace zk {
namespace {

std::string Cp932(const std::string& utf8) { return CodePage932FromUtf8(utf8).value(); }

struct DecodingCase {
  const char* what;
  HttpResponse response;
  std::string page;
};

void PrintTo(const DecodingCase& c, std::ostream* os) { *os << c.what; }

class NoticePageDecoding : public ::testing::TestWithParam<DecodingCase> {
 protected:
  HeadlessBackend backend;
};

TEST_P(NoticePageDecoding, TakesTheDeclaredDecodingElseTheCodePage932RuleOfTheBytes) {
  EXPECT_EQ(NoticePageText(backend, GetParam().response), GetParam().page);
}

const std::string kPage = "Zelkoraお知らせ：新版 e-stop：none";

INSTANTIATE_TEST_SUITE_P(
    Answers, NoticePageDecoding,
    ::testing::Values(
        DecodingCase{"declared UTF-8 is never read as code page 932",
                     HeadlessBackend::Served(kPage, "text/html; charset=utf-8"), kPage},
        DecodingCase{"declared Shift_JIS",
                     HeadlessBackend::Served(Cp932(kPage), "text/html; charset=Shift_JIS"), kPage},
        DecodingCase{"a declared charset stands even with \"???\"",
                     HeadlessBackend::Served("a\xff\xfe\xfd", "text/html; charset=UTF-8"), "a???"},
        DecodingCase{"a UTF-8 byte-order mark declares UTF-8",
                     HeadlessBackend::Served("\xEF\xBB\xBF" + kPage, "text/html"), kPage},
        DecodingCase{"none declared, plain ASCII", HeadlessBackend::Served("<p>notice</p>"), "<p>notice</p>"},
        DecodingCase{"none declared, no \"???\": the code page 932 reading",
                     HeadlessBackend::Served(Cp932("e-stop：ｱｲ")), "e-stop：ｱｲ"},
        DecodingCase{"none declared, \"???\" in the client's text: kept as decoded",
                     HeadlessBackend::Served(Cp932("お知らせ")), "???m?点"},
        DecodingCase{"none declared, the client gave no text: the bytes as code page 932",
                     HttpResponse{"", Cp932("お知らせ"), ""}, "お知らせ"},
        DecodingCase{"none declared, bytes that are no code page 932: the client's text",
                     HeadlessBackend::Served("abc\x81"), "abc?"},
        DecodingCase{"nothing at all", HttpResponse{"", "", ""}, ""}));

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

TEST_F(NoticeFetch, GivesTheEmptyPageWithoutAServerOrAnAnswerOrBeyondTheSizeBound) {
  EXPECT_EQ(FetchNoticePage(backend, ""), "");
  EXPECT_EQ(FetchNoticePage(backend, "ftp://example.com"), "");
  EXPECT_TRUE(backend.httpRequests.empty()) << "no host is contacted without a server";

  EXPECT_EQ(FetchNoticePage(backend, "http://127.0.0.1:1"), "");  // nothing came back
  backend.httpAnswers.push_back(HeadlessBackend::Served(std::string(1024 * 1024 + 1, 'a')));
  EXPECT_EQ(FetchNoticePage(backend, "http://127.0.0.1:1"), "");
}

TEST(NoticePageUrl, TakesAnHttpOrHttpsBaseWithAnOptionalPortOnly) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"http://notice.example.com", "http://notice.example.com/zelkora/start-up0002.html"},
      {"HTTPS://Notice.example.com:8443/", "HTTPS://Notice.example.com:8443/zelkora/start-up0002.html"},
      {"http://[::1]:8080", "http://[::1]:8080/zelkora/start-up0002.html"},
      {"", std::nullopt},
      {"notice.example.com", std::nullopt},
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

TEST(HttpBodyDecoding, ABomWinsAndEveryUndecodableByteBecomesAQuestionMark) {
  struct Case {
    const char* what;
    std::string body;
    const char* headerCharset;
    std::string text;
    const char* charset;
  };
  const Case cases[] = {
      {"UTF-8 BOM over the header", "\xEF\xBB\xBF\xE3\x81\x82", "shift_jis", "あ", "utf-8"},
      {"UTF-16LE BOM", std::string("\xFF\xFE\x42\x30", 4), "", "あ", "utf-16le"},
      {"UTF-16BE BOM", std::string("\xFE\xFF\x30\x42", 4), "", "あ", "utf-16be"},
      {"none: UTF-8", "\xE3\x81\x82", "", "あ", ""},
      {"a stray byte",
       "a\xFF"
       "b",
       "", "a?b", ""},
      {"an overlong form", "\xC0\xAF", "", "??", ""},
      {"a surrogate", "\xED\xA0\x80", "", "???", ""},
      {"a truncated sequence", "\xE3\x81", "utf-8", "??", "utf-8"},
      {"Shift_JIS with a lead byte lacking its trail", Cp932("あ") + "\x81 " + Cp932("い"), "sjis", "あ? い",
       "sjis"},
      {"an unknown charset is declared and read as UTF-8", "\xE3\x81\x82", "koi8-r", "あ", "koi8-r"},
  };
  for (const Case& c : cases) {
    const DecodedBody d = DecodeHttpBody(c.body, c.headerCharset);
    EXPECT_EQ(d.text, c.text) << c.what;
    EXPECT_EQ(d.charset, c.charset) << c.what;
  }
}

}  // namespace
}  // namespace zk
