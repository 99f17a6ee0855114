#pragma once

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "app_shell_fixture.h"
#include "notice/notice_settings.h"

namespace zk {

// The page's markers as the maker's server sends them, in code page 932.
inline const std::string kAnnouncementMarkerCp932 = "Zelkora\x82\xA8\x92\x6D\x82\xE7\x82\xB9\x81\x46";
inline const std::string kStopMarkerCp932 = "e-stop\x81\x46";

// A program whose notice server answers with the page's bytes, by default
// declared as Shift_JIS.
class NoticeShell : public AppShell {
 protected:
  NoticeShell() { backend.environment[kNoticeServerVariable] = "http://127.0.0.1:8123"; }

  void servePage(const std::string& bytes, const std::string& contentType = "text/html; charset=Shift_JIS") {
    backend.httpAnswers.push_back(HeadlessBackend::Served(bytes, contentType));
  }
  std::string logFile() const { return backend.folder + "\\InfoLog.txt"; }
  void storeLog(const std::string& bytes) { std::ofstream(Utf8Path(logFile()), std::ios::binary) << bytes; }
  std::optional<std::string> storedLog() const {
    std::ifstream in(Utf8Path(logFile()), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

}  // namespace zk
