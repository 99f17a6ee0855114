#include "app/startup_hooks.h"

#include <optional>

#include "notice/notice_fetch.h"
#include "notice/notice_page.h"
#include "notice/notice_settings.h"
#include "program/app.h"

namespace zk {

bool HasNoticeServer(App& app) { return NoticePageUrl(NoticeServer(app.services)).has_value(); }

std::string FetchNoticePage(App& app) { return FetchNoticePage(app.services, NoticeServer(app.services)); }

bool NoticeCommandsEmergencyStop(App& app) {
  return CommandsEmergencyStop(app.appState.noticePage, StopCode());
}

bool CutAnnouncement(App& app) {
  std::optional<std::string> announcement = ExtractAnnouncement(app.appState.noticeText);
  if (!announcement) return false;
  app.appState.noticeText = std::move(*announcement);
  return true;
}

}  // namespace zk
