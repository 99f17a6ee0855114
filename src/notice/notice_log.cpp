#include "notice/notice_log.h"

#include <optional>
#include <string>

#include "platform/text_decoding.h"
#include "program/app.h"

namespace zk {

namespace {

constexpr const char* kLogName = "InfoLog.txt";
constexpr const char* kOpenError = "Zelkora InfoLogファイルオープンエラー";

std::string LogPath(const App& app) { return app.appState.appDir + kLogName; }

}  // namespace

bool NoticeLogExists(const App& app) { return app.services.fileExists(LogPath(app)); }

std::string AsNoticeLogText(const std::string& text) {
  return Utf8FromCodePage932Lossy(CodePage932FromUtf8Lossy(text));
}

void ReadNoticeLog(App& app) {
  const std::string path = LogPath(app);
  if (!NoticeLogExists(app)) return;
  const std::optional<std::string> bytes = app.services.readFileBytes(path, std::size_t{16} << 20);  // 16 MiB
  if (!bytes) {
    app.noticeLogUnreadable = true;
    app.showMessage(kOpenError, MessageIcon::Warning);
    return;
  }
  if (bytes->empty()) return;
  // A stray byte costs one character, not the whole log.
  app.appState.noticeLog = Utf8FromCodePage932Lossy(*bytes);
}

void WriteNoticeLog(App& app) {
  if (app.noticeLogUnreadable) return;
  const std::string bytes = CodePage932FromUtf8Lossy(app.appState.noticeLog + "\r\n");
  app.services.yield();
  app.services.replaceFileBytes(LogPath(app), bytes);
}

}  // namespace zk
