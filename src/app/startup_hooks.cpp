#include "app/startup_hooks.h"

// Empty until the splash window, the notice fetch and the notice window
// land; those pieces replace these bodies.
namespace zk {

void ShowSplash(App&, const std::string&) {}
void SetSplashStatus(App&, const std::string&) {}
void EnableSplashTimer(App&) {}

std::string FetchNoticePage(App&) { return {}; }
bool NoticeCommandsEmergencyStop(App&) { return false; }
bool CutAnnouncement(App&) { return false; }

void ReadNoticeLog(App&) {}
void OpenNoticeWindow(App&) {}

}  // namespace zk
