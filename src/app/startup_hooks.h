#pragma once

#include <string>

#include "app/splash.h"
#include "notice/notice_log.h"
#include "notice/notice_window.h"

namespace zk {

class App;

// The start-up's steps that belong to the notice page. The splash's steps
// are in app/splash.h, the notice log's and window's in notice/.

// Whether the run has a notice server to ask (a build without one, or
// ZELKORA_NOTICE_SERVER set to nothing, has none).
bool HasNoticeServer(App& app);
// The maker's notice page; the empty text when nothing could be fetched.
std::string FetchNoticePage(App& app);
// Whether AppState.noticePage commands the emergency stop.
bool NoticeCommandsEmergencyStop(App& app);
// Whether AppState.noticeText carries an announcement; if so, replaces it
// by the announcement.
bool CutAnnouncement(App& app);

}  // namespace zk
