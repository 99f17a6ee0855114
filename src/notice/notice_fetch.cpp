#include "notice/notice_fetch.h"

#include <optional>

#include "notice/notice_settings.h"
#include "platform/text_decoding.h"

namespace zk {

namespace {

constexpr int kStepTimeoutMs = 10000;
constexpr int kWholeFetchTimeoutMs = 40000;
constexpr std::size_t kMaxBodyBytes = 1024 * 1024;
constexpr int kMaxRedirects = 3;

}  // namespace

// An undeclared page is read from its bytes, not judged by "???" in the
// client's text: a code page 932 page read as UTF-8 would have lost both
// markers, and a UTF-8 page read as code page 932 its characters.
std::string NoticePageText(const HttpResponse& response) {
  if (!response.charset.empty()) return response.text;
  return DecodeHttpBody(response.body, std::string()).text;
}

std::string FetchNoticePage(Services& services, const std::string& serverBase) {
  services.yield();
  const std::optional<std::string> url = NoticePageUrl(serverBase);
  if (!url) return {};
  HttpRequest request;
  request.url = *url;
  request.resolveTimeoutMs = request.connectTimeoutMs = kStepTimeoutMs;
  request.sendTimeoutMs = request.receiveTimeoutMs = kStepTimeoutMs;
  request.wholeFetchTimeoutMs = kWholeFetchTimeoutMs;
  request.maxBodyBytes = kMaxBodyBytes;
  request.maxRedirects = kMaxRedirects;
  services.yield();
  const std::optional<HttpResponse> response = services.httpGet(request);
  // The client keeps the bounds; an error status comes back only with a body.
  if (!response) return {};
  return NoticePageText(*response);
}

}  // namespace zk
