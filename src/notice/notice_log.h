#pragma once

#include <string>

namespace zk {

class App;

// InfoLog.txt in the program folder, code page 932 whatever the system's
// locale: the confirmed announcements, each followed by CR LF CR LF.

bool NoticeLogExists(const App& app);

// An announcement as the log gives it back: each character code page 932
// lacks is a "?". The announcement is shown, looked for in the log and
// logged in this form, so once logged it is found there at the next start.
std::string AsNoticeLogText(const std::string& text);

// Reads the log into AppState.noticeLog; a missing or empty file changes
// nothing. A file that cannot be read shows its message, and the log is
// then never rewritten this run, so its past announcements are kept.
void ReadNoticeLog(App& app);

// Replaces the log by AppState.noticeLog and CR LF, each character code
// page 932 lacks written as "?"; failures are ignored and leave the
// previous file intact.
void WriteNoticeLog(App& app);

}  // namespace zk
