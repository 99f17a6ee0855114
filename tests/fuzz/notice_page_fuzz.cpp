// The notice page from a raw body: the first byte picks the Content-Type the
// server sends, whether the client gave any text and the stop code; the rest
// is the body. The fetch on the headless backend turns it into the page, which
// must be UTF-8 and one of the two readings; the emergency stop and the
// announcement then keep what they promise whatever the page holds. The
// seeds are real code page 932 pages behind such a byte.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "notice/notice_fetch.h"
#include "notice/notice_page.h"
#include "notice/notice_settings.h"
#include "platform/codepage932.h"
#include "platform/headless/headless_backend.h"

namespace {

constexpr std::string_view kStopMarker = "e-stop：";
constexpr std::string_view kAnnouncementMarker = "Zelkoraお知らせ：";

struct ContentType {
  const char* header;
  const char* charset;  // as the client must report it without a byte-order mark
};

constexpr std::array<ContentType, 8> kContentTypes = {{
    {"text/html", ""},
    {"text/html; charset=Shift_JIS", "shift_jis"},
    {"text/html; charset=\"UTF-8\"", "utf-8"},
    {"text/html;charset=utf-16le", "utf-16le"},
    {"text/html; charset=UTF-16BE", "utf-16be"},
    {"text/html; charset=iso-8859-1", "iso-8859-1"},
    {"text/html; charset=us-ascii", "us-ascii"},
    {"text/html; charset=x-unknown", "x-unknown"},
}};

bool IsUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = 1;
    std::uint32_t cp = b;
    if (b >= 0xF0 && b <= 0xF4) {
      n = 4, cp = b & 0x07;
    } else if (b >= 0xE0) {
      n = 3, cp = b & 0x0F;
    } else if (b >= 0xC2 && b <= 0xDF) {
      n = 2, cp = b & 0x1F;
    } else if (b >= 0x80) {
      return false;
    }
    if (b >= 0xF5 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = cp << 6 | (c & 0x3F);
    }
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

bool IsAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string AsciiLower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool HasByteOrderMark(std::string_view body) {
  return body.starts_with("\xEF\xBB\xBF") || body.starts_with("\xFF\xFE") || body.starts_with("\xFE\xFF");
}

void CheckDecoding(const std::string& body, const ContentType& type, const zk::HttpResponse& decoded,
                   const std::optional<std::string>& cp932) {
  ZK_FUZZ_CHECK(IsUtf8(decoded.text));
  if (!HasByteOrderMark(body)) ZK_FUZZ_CHECK(decoded.charset == type.charset);
  const std::string_view charset = decoded.charset;
  const bool utf16 = charset.starts_with("utf-16");
  const bool readAsUtf8 = charset.empty() || charset == "utf-8" || charset == "x-unknown";
  // Readings never lose what they can represent.
  if (!HasByteOrderMark(body) && readAsUtf8 && IsUtf8(body)) ZK_FUZZ_CHECK(decoded.text == body);
  if (!HasByteOrderMark(body) && !utf16 && IsAscii(body)) ZK_FUZZ_CHECK(decoded.text == body);
  if (charset == "shift_jis" && cp932) ZK_FUZZ_CHECK(decoded.text == *cp932);
}

void CheckPage(const std::string& page, const zk::HttpResponse& response,
               const std::optional<std::string>& cp932) {
  ZK_FUZZ_CHECK(IsUtf8(page));
  ZK_FUZZ_CHECK(page == response.text || page == cp932);
  if (!response.charset.empty()) ZK_FUZZ_CHECK(page == response.text);
  if (response.text.find("???") != std::string::npos) ZK_FUZZ_CHECK(page == response.text);
  if (response.body.empty()) ZK_FUZZ_CHECK(page.empty());
}

// The 7 characters after the first marker in any letter case are the code.
bool StopExpected(const std::string& page, const std::string& stopCode) {
  if (page.find(kStopMarker) == std::string::npos) return false;
  const std::size_t at = AsciiLower(page).find(kStopMarker);
  return std::string_view(page).substr(at + kStopMarker.size()).starts_with(stopCode);
}

void CheckStop(const std::string& page, const std::string& stopCode) {
  // Before the page: no marker; a marker in other letters, so the page's
  // start is the code; the same with the code; the code behind a marker
  // without its colon.
  for (const std::string& before : {std::string(), std::string("<html>\r\n"), std::string("E-Stop："),
                                    "e-STOP：" + stopCode, "e-stop" + stopCode})
    ZK_FUZZ_CHECK(zk::CommandsEmergencyStop(before + page, stopCode) ==
                  StopExpected(before + page, stopCode));
}

// Announcements whose first paragraph ends before the page, whatever it holds.
struct Leading {
  const char* before;
  const char* announcement;
};
constexpr std::array<Leading, 4> kLeading = {{
    {"Zelkoraお知らせ：  一行目<br>二行目<BR><bR />", "一行目\r\n二行目\r\n"},
    {"<p>Zelkoraお知らせ：A\rB<BR />\r\n", "A\rB\r\n"},
    {"Zelkoraお知らせ：\n\r\n", "\r\n"},
    {"zelkoraお知らせ：x Zelkoraお知らせ：ｶﾅ\n\n", "ｶﾅ\r\n"},
}};

void CheckAnnouncement(const std::string& page) {
  const std::optional<std::string> a = zk::ExtractAnnouncement(page);
  ZK_FUZZ_CHECK(a.has_value() == (page.find(kAnnouncementMarker) != std::string::npos));
  ZK_FUZZ_CHECK(zk::ExtractAnnouncement("<html>\r\n" + page) == a);
  for (const Leading& l : kLeading) ZK_FUZZ_CHECK(zk::ExtractAnnouncement(l.before + page) == l.announcement);
  if (!a) return;
  const std::string& s = *a;
  ZK_FUZZ_CHECK(IsUtf8(s));
  for (std::size_t i = s.find('\n'); i != std::string::npos; i = s.find('\n', i + 1))
    ZK_FUZZ_CHECK(i > 0 && s[i - 1] == '\r');
  ZK_FUZZ_CHECK(s.find("\r\n\r\n") == std::string::npos);
  const std::string lower = AsciiLower(s);
  ZK_FUZZ_CHECK(lower.find("<br>") == std::string::npos && lower.find("<br />") == std::string::npos);
  ZK_FUZZ_CHECK(!s.starts_with(' ') && !s.ends_with(' '));
  const std::size_t after = page.size() - page.find(kAnnouncementMarker) - kAnnouncementMarker.size();
  ZK_FUZZ_CHECK(s.size() <= 2 * after);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static zk::HeadlessBackend backend;
  static const std::string kJapaneseCode = "停止コード01";
  const unsigned choice = data[0];
  const ContentType& type = kContentTypes[choice % kContentTypes.size()];
  const bool noClientText = (choice & 0x08) != 0;
  const std::string& stopCode = (choice & 0x10) != 0 ? kJapaneseCode : zk::StopCode();
  const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);

  // The body as the client reads it (the header's charset, else UTF-8) and
  // as code page 932.
  zk::HttpResponse response = zk::HeadlessBackend::Served(body, type.header);
  const std::optional<std::string> cp932 = zk::Utf8FromCodePage932(body);
  CheckDecoding(body, type, response, cp932);
  if (noClientText) response.text.clear();
  backend.httpAnswers.assign(1, response);
  backend.httpRequests.clear();
  const std::string page = zk::FetchNoticePage(backend, "http://127.0.0.1:8123");
  CheckPage(page, response, cp932);

  CheckStop(page, stopCode);
  CheckAnnouncement(page);
  return 0;
}
