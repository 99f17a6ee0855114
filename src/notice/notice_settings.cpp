#include "notice/notice_settings.h"

#include <cstddef>
#include <string_view>

#include "notice/build_settings.h"
#include "platform/utf8_text.h"

namespace zk {

namespace {

constexpr const char* kPagePath = "/zelkora/start-up0002.html";

static_assert(CountUtf8Characters(ZK_STOP_CODE) == 7, "ZELKORA_STOP_CODE must be 7 characters");

bool ValidPort(std::string_view port) {
  if (port.empty() || port.size() > 5) return false;
  int value = 0;
  for (char c : port) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= 65535;
}

// host, [v6]:port or host:port; no path, query, user or blanks.
bool ValidAuthority(std::string_view authority) {
  if (authority.empty() || authority.find_first_of("/?#@ \t\r\n\"\\") != std::string_view::npos) return false;
  std::string_view host = authority;
  const std::size_t bracket = authority.rfind(']');
  const std::size_t colon = authority.rfind(':');
  if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
    if (!ValidPort(authority.substr(colon + 1))) return false;
    host = authority.substr(0, colon);
  }
  return !host.empty();
}

}  // namespace

std::string NoticeServer(const Services& services) {
  if (std::optional<std::string> fromEnvironment = services.environmentVariable(kNoticeServerVariable))
    return *fromEnvironment;
  return ZK_NOTICE_SERVER;
}

std::optional<std::string> NoticePageUrl(const std::string& serverBase) {
  std::string_view base = serverBase;
  std::size_t schemeLength = 0;
  if (StartsWithIgnoringAsciiCase(base, "http://"))
    schemeLength = 7;
  else if (StartsWithIgnoringAsciiCase(base, "https://"))
    schemeLength = 8;
  else
    return std::nullopt;
  std::string_view authority = base.substr(schemeLength);
  if (authority.ends_with('/')) authority.remove_suffix(1);
  if (!ValidAuthority(authority)) return std::nullopt;
  return std::string(base.substr(0, schemeLength)) + std::string(authority) + kPagePath;
}

const std::string& StopCode() {
  static const std::string code = ZK_STOP_CODE;
  return code;
}

}  // namespace zk
