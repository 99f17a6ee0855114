#pragma once

#include <string>

namespace zk {

class App;

// Steps of the start-up that belong to the splash window, the notice fetch
// and the notice window. Until those pieces land, each does nothing and
// reports nothing: no splash, an empty page, no stop, no announcement.

// The splash window: shown with its status line, updated, its timer enabled.
void ShowSplash(App& app, const std::string& status);
void SetSplashStatus(App& app, const std::string& status);
void EnableSplashTimer(App& app);

// The maker's notice page; the empty text when nothing could be fetched.
std::string FetchNoticePage(App& app);
// Whether AppState.noticePage commands the emergency stop.
bool NoticeCommandsEmergencyStop(App& app);
// Whether AppState.noticeText carries an announcement; if so, replaces it
// by the announcement.
bool CutAnnouncement(App& app);

// Reads InfoLog.txt into AppState.noticeLog.
void ReadNoticeLog(App& app);
// Opens the notice window with AppState.noticeText.
void OpenNoticeWindow(App& app);

}  // namespace zk
