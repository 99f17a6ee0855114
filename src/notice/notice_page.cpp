#include "notice/notice_page.h"

#include <cstddef>
#include <string_view>

#include "platform/utf8_text.h"

namespace zk {

namespace {

constexpr std::string_view kStopMarker = "e-stop：";
constexpr std::string_view kAnnouncementMarker = "Zelkoraお知らせ：";
constexpr std::size_t kStopCodeCharacters = 7;

// The first n characters (UTF-8) of text.
std::string_view FirstCharacters(std::string_view text, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t count = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (count == n) break;
      ++count;
    }
  }
  return text.substr(0, i);
}

std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

enum class LetterCase { Exact, Ignored };

std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view by,
                       LetterCase letterCase = LetterCase::Exact) {
  const auto find = [&](std::size_t from) {
    return letterCase == LetterCase::Ignored ? FindIgnoringAsciiCase(text, what, from)
                                             : text.find(what, from);
  };
  std::string out;
  std::size_t from = 0;
  for (std::size_t at; (at = find(from)) != std::string_view::npos; from = at + what.size()) {
    out.append(text.substr(from, at - from));
    out.append(by);
  }
  out.append(text.substr(from));
  return out;
}

}  // namespace

bool CommandsEmergencyStop(const std::string& page, const std::string& stopCode) {
  if (page.find(kStopMarker) == std::string::npos) return false;
  const std::size_t at = FindIgnoringAsciiCase(page, kStopMarker);
  std::string_view code =
      FirstCharacters(std::string_view(page).substr(at + kStopMarker.size()), kStopCodeCharacters);
  while (!code.empty() && code.back() == ' ') code.remove_suffix(1);
  return code == stopCode;
}

std::optional<std::string> ExtractAnnouncement(const std::string& text) {
  const std::size_t at = text.find(kAnnouncementMarker);
  if (at == std::string::npos) return std::nullopt;
  std::string s(TrimSpaces(std::string_view(text).substr(at + kAnnouncementMarker.size())));
  s = ReplaceAll(s, "<BR>", "\n", LetterCase::Ignored);
  s = ReplaceAll(s, "<BR />", "\n", LetterCase::Ignored);
  s = ReplaceAll(ReplaceAll(s, "\r\n", "\n"), "\n", "\r\n");
  const std::size_t emptyLine = s.find("\r\n\r\n");
  if (emptyLine != std::string::npos) s.resize(emptyLine + 2);
  return s;
}

}  // namespace zk
