#include "notice/notice_fetch.h"

#include <optional>

#include "notice/notice_settings.h"

namespace zk {

namespace {

constexpr int kStepTimeoutMs = 10000;
constexpr int kWholeFetchTimeoutMs = 40000;
constexpr std::size_t kMaxBodyBytes = 1024 * 1024;
constexpr int kMaxRedirects = 3;

}  // namespace

std::string NoticePageText(Services& services, const HttpResponse& response) {
  if (!response.charset.empty()) return response.text;
  if (response.text.empty()) return services.utf8FromCodePage932(response.body).value_or(std::string());
  if (response.text.find("???") != std::string::npos) return response.text;
  std::optional<std::string> decoded = services.utf8FromCodePage932(response.body);
  if (decoded && !decoded->empty()) return *decoded;
  return response.text;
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
  // An error status without a body is a failure; with one, the body is the page.
  if (!response || response->body.size() > kMaxBodyBytes) return {};
  return NoticePageText(services, *response);
}

}  // namespace zk
