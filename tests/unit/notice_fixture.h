#pragma once

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "app_shell_fixture.h"
#include "notice/notice_settings.h"
#include "platform/codepage932.h"

namespace zk {

inline std::string Cp932(const std::string& utf8) { return CodePage932FromUtf8(utf8).value(); }

// A program whose notice server answers with a page in code page 932.
class NoticeShell : public AppShell {
 protected:
  NoticeShell() { backend.environment[kNoticeServerVariable] = "http://127.0.0.1:8123"; }

  void servePage(const std::string& utf8) {
    backend.httpAnswers.push_back(HeadlessBackend::Served(Cp932(utf8), "text/html; charset=Shift_JIS"));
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
