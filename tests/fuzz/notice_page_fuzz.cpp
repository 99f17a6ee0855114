// The notice page from a raw body: the first byte picks the Content-Type the
// server sends, whether the client gave any text and the stop code; the rest
// is the body. The fetch on the headless backend turns it into the page: UTF-8
// without NUL, the client's reading of a declared charset, else the bytes as
// UTF-8 or code page 932. The emergency stop and the announcement then keep
// what they promise whatever the page holds. The seeds are real pages in the
// charsets a server may declare, behind such a byte.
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
constexpr std::size_t kStopCodeCharacters = 7;

struct ContentType {
  const char* header;
  const char* charset;  // as the client must report it without a byte-order mark
};

constexpr std::array<ContentType, 16> kContentTypes = {{
    {"text/html", ""},
    {"text/html; charset=Shift_JIS", "shift_jis"},
    {"text/html; charset=Windows-31J", "windows-31j"},
    {"text/html; charset=\"UTF-8\"", "utf-8"},
    {"text/html; charset=EUC-JP", "euc-jp"},
    {"text/html; charset=ISO-2022-JP", "iso-2022-jp"},
    {"text/html;charset=utf-16le", "utf-16le"},
    {"text/html; charset=UTF-16BE", "utf-16be"},
    {"text/html; charset=utf-16", "utf-16"},
    {"text/html; charset=windows-1252", "windows-1252"},
    {"text/html; charset=iso-8859-1", "iso-8859-1"},
    {"text/html; charset=us-ascii", "us-ascii"},
    {"text/html; charset=x-unknown", "x-unknown"},
    {"", ""},
    {"text/plain; charset=CP932", "cp932"},
    {"text/html; charset=x-euc-jp", "x-euc-jp"},
}};

// Well-formed UTF-8: shortest forms, no surrogates, nothing past U+10FFFF.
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

// The bytes of the UTF-8 character a lead byte begins.
std::size_t Utf8Length(char lead) {
  const auto b = static_cast<unsigned char>(lead);
  return b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
}

bool IsAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string AsciiLower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string WithoutNul(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), '\0'), s.end());
  return s;
}

// ISO-8859-1: every byte is the code point of its value.
std::string Latin1(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b == 0) continue;
    if (b < 0x80) {
      out += c;
    } else {
      out += static_cast<char>(0xC0 | b >> 6);
      out += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return out;
}

bool HasByteOrderMark(std::string_view body) {
  return body.starts_with("\xEF\xBB\xBF") || body.starts_with("\xFF\xFE") || body.starts_with("\xFE\xFF");
}

bool ReadAsUndeclared(std::string_view charset) { return charset.empty() || charset == "x-unknown"; }

void CheckDecoding(const std::string& body, const ContentType& type, const zk::HttpResponse& decoded,
                   const std::optional<std::string>& cp932) {
  ZK_FUZZ_CHECK(IsUtf8(decoded.text));
  ZK_FUZZ_CHECK(decoded.text.find('\0') == std::string::npos);
  if (HasByteOrderMark(body)) return;
  ZK_FUZZ_CHECK(decoded.charset == type.charset);
  const std::string_view charset = decoded.charset;
  const bool shiftJis = charset == "shift_jis" || charset == "windows-31j" || charset == "cp932";
  // Readings never lose what they can represent.
  if ((ReadAsUndeclared(charset) || charset == "utf-8") && IsUtf8(body))
    ZK_FUZZ_CHECK(decoded.text == WithoutNul(body));
  if (!charset.starts_with("utf-16") && IsAscii(body) &&
      (charset != "iso-2022-jp" || body.find_first_of("\x1B\x0E\x0F") == std::string::npos))
    ZK_FUZZ_CHECK(decoded.text == WithoutNul(body));
  if ((shiftJis || (ReadAsUndeclared(charset) && !IsUtf8(body))) && cp932)
    ZK_FUZZ_CHECK(decoded.text == WithoutNul(*cp932));
  if (charset == "iso-8859-1") ZK_FUZZ_CHECK(decoded.text == Latin1(body));
}

void CheckPage(const std::string& page, const zk::HttpResponse& response,
               const std::optional<std::string>& cp932) {
  ZK_FUZZ_CHECK(IsUtf8(page));
  ZK_FUZZ_CHECK(page.find('\0') == std::string::npos);
  if (response.body.empty()) ZK_FUZZ_CHECK(page.empty());
  if (!response.charset.empty()) {
    ZK_FUZZ_CHECK(page == response.text);
    return;
  }
  // Undeclared: the bytes decide, whatever text the client made of them.
  if (IsUtf8(response.body))
    ZK_FUZZ_CHECK(page == WithoutNul(response.body));
  else if (cp932)
    ZK_FUZZ_CHECK(page == WithoutNul(*cp932));
  zk::HttpResponse other = response;
  other.text = "???";
  ZK_FUZZ_CHECK(zk::NoticePageText(other) == page);
}

// The stop rule step by step: (1) without "e-stop：" exactly, go on; (2) at
// the first occurrence of the marker in any letter case, take the 7
// characters after it (fewer at the page's end) without trailing spaces;
// (3) stop when they are the code.
bool StopExpected(const std::string& page, const std::string& stopCode) {
  if (page.find(kStopMarker) == std::string::npos) return false;
  const std::size_t from = AsciiLower(page).find(kStopMarker) + kStopMarker.size();
  std::size_t to = from;
  for (std::size_t n = 0; n < kStopCodeCharacters && to < page.size(); ++n) to += Utf8Length(page[to]);
  std::string code = page.substr(from, to - from);
  while (!code.empty() && code.back() == ' ') code.pop_back();
  return code == stopCode;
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
  // The build's code, a Japanese one, and one whose trailing blanks the
  // page can never match.
  static const std::array<std::string, 3> kStopCodes = {zk::StopCode(), "停止コード01", "ZK 01  "};
  const unsigned choice = data[0];
  const ContentType& type = kContentTypes[choice & 0x0F];
  const bool noClientText = (choice & 0x10) != 0;
  const std::string& stopCode = kStopCodes[(choice >> 5) % kStopCodes.size()];
  const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);

  // The body as the client reads it, and as strict code page 932.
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
