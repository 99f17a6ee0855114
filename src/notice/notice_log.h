#pragma once

namespace zk {

class App;

// InfoLog.txt in the program folder, code page 932 whatever the system's
// locale: the confirmed announcements, each followed by CR LF CR LF.

bool NoticeLogExists(const App& app);

// Reads the log into AppState.noticeLog; a missing or empty file changes
// nothing. A file that cannot be read shows its message, and the log is
// then never rewritten this run, so its past announcements are kept.
void ReadNoticeLog(App& app);

// Replaces the log by AppState.noticeLog and CR LF; failures are ignored
// and leave the previous file intact.
void WriteNoticeLog(App& app);

}  // namespace zk
