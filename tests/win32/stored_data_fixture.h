#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/wiring.h"
#include "measure/history_file.h"
#include "platform/ui/desktop.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_backend.h"
#include "program/app.h"

namespace zk::win32 {

// The real backend's services with the message boxes recorded instead of
// shown, so a test sees what the user would have been told.
class RecordingServices final : public Services {
 public:
  explicit RecordingServices(Services& real) : real_(real) {}
  std::vector<std::string> messages;
  // The program's folder when set; the test program's otherwise.
  std::string folder;

  ScreenMetrics screen() const override { return real_.screen(); }
  PixelPoint cursorPos() const override { return real_.cursorPos(); }
  void yield() override { real_.yield(); }
  void waitForEvents(int maxMilliseconds) override { real_.waitForEvents(maxMilliseconds); }
  int messageBox(const std::string& text, MessageIcon, MessageButtons) override {
    messages.push_back(text);
    return kAnswerOk;
  }
  void beep() override {}
  bool clipboardClear() override { return real_.clipboardClear(); }
  bool clipboardSetText(const std::string& utf8) override { return real_.clipboardSetText(utf8); }
  std::string programFolder() const override { return folder.empty() ? real_.programFolder() : folder; }
  bool fileExists(const std::string& path) const override { return real_.fileExists(path); }
  std::optional<std::string> readFileBytes(const std::string& path, std::size_t maxBytes) override {
    return real_.readFileBytes(path, maxBytes);
  }
  bool replaceFileBytes(const std::string& path, const std::string& bytes) override {
    return real_.replaceFileBytes(path, bytes);
  }
  FileRead readFile(const std::string& path, std::size_t maxBytes) override {
    return real_.readFile(path, maxBytes);
  }
  FileFault replaceFile(const std::string& path, const std::string& bytes) override {
    return real_.replaceFile(path, bytes);
  }
  FileFault appendFile(const std::string& path,
                       const std::function<std::string(const FileEnds&)>& compose) override {
    return real_.appendFile(path, compose);
  }
  FileFault renameFile(const std::string& from, const std::string& to) override {
    return real_.renameFile(from, to);
  }
  std::optional<std::string> utf8FromCodePage932(const std::string& bytes) const override {
    return real_.utf8FromCodePage932(bytes);
  }
  std::optional<std::string> codePage932FromUtf8(const std::string& utf8) const override {
    return real_.codePage932FromUtf8(utf8);
  }
  bool anotherCopyRunning() override { return false; }

 private:
  Services& real_;
};

// One program on the Win32 backend whose program folder is `folder`.
struct ProgramOnWin32 {
  Win32Backend backend;
  RecordingServices services{backend};
  ui::Desktop desktop{backend, services};
  App app{desktop};
  explicit ProgramOnWin32(const std::filesystem::path& folder) {
    WireProgram(app);
    app.appState.appDir = Narrow(folder.wstring()) + "\\";
  }
};

// A result as the measuring commands keep it: listed, then written.
inline void KeepResultIn(App& app, const HistoryEntry& entry) {
  app.history.append(entry);
  WriteResult(app, entry);
}

// A file the program stores: what the folder holds of it at first, the
// version the program writes next, and what the user is told when reading
// or writing it fails.
struct StoredFile {
  const char* name;
  std::string oldBytes;
  std::string newBytes;
  // Makes the program's next write store newBytes.
  std::function<void(App&)> prepareNew;
  std::function<void(App&)> write;
  // Reads the file as a start does; gives what the program took from it as
  // the bytes that would store it.
  std::function<std::string(App&)> read;
  std::string readFailureMessage;
  std::optional<std::string> writeFailureMessage;
};

inline std::optional<std::string> ContentsOf(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteContents(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

inline std::vector<std::wstring> NamesIn(const std::filesystem::path& folder) {
  std::vector<std::wstring> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().wstring());
  return names;
}

// How long a helper may take to do what it was asked before the test gives
// up on it: a bound against a hang, never a pace; the waits end on the
// helper's event or on its end.
constexpr DWORD kHelperPatienceMs = 120000;
constexpr int kHelperStarts = 3;

// A second process (helpers/file_helper.cpp) started from this test
// program's folder, ended by the test; it is under way once started().
class HelperProcess {
 public:
  // mode and path, then the event it signals, then the rest.
  HelperProcess(const std::wstring& mode, const std::wstring& path,
                const std::vector<std::wstring>& rest = {}) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::filesystem::path exe = std::filesystem::path(self).parent_path() / L"zelkora_file_helper.exe";
    // A helper that ends before it signals is started again: what it does
    // up to its signal depends on its arguments alone, so a fault of the
    // test fails every start, while a start that Wine loses now and then
    // on a loaded machine (never seen to come back) costs one more.
    bool endedEarly = true;
    for (int attempt = 1; attempt <= kHelperStarts && !started_ && endedEarly; ++attempt) {
      if (attempt > 1) why_ += "; then ";
      why_ += "start " + std::to_string(attempt) + ": ";
      endedEarly = !startOnce(exe, mode, path, rest);
    }
  }
  ~HelperProcess() { end(); }
  HelperProcess(const HelperProcess&) = delete;
  HelperProcess& operator=(const HelperProcess&) = delete;

  bool started() const { return started_; }
  // Why it did not start or why the last wait ended without its object.
  const std::string& why() const { return why_; }

  // Until the object is signalled (true) or the helper has ended (false).
  bool waitFor(HANDLE object) {
    HANDLE both[] = {object, process_.hProcess};
    const DWORD waited = WaitForMultipleObjects(2, both, FALSE, kHelperPatienceMs);
    if (waited == WAIT_OBJECT_0) return true;
    DWORD code = 0;
    if (waited == WAIT_OBJECT_0 + 1 && GetExitCodeProcess(process_.hProcess, &code))
      why_ = "the helper ended with exit code " + std::to_string(code);
    else if (waited == WAIT_TIMEOUT)
      why_ = "the helper did nothing for " + std::to_string(kHelperPatienceMs) + " ms";
    else
      why_ = "WaitForMultipleObjects failed: " + std::to_string(GetLastError());
    return false;
  }

  // Ends it at once, wherever it is, as a crash or the task manager would.
  void end() {
    if (!process_.hProcess) return;
    TerminateProcess(process_.hProcess, 9);
    WaitForSingleObject(process_.hProcess, kHelperPatienceMs);
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
    process_ = {};
  }

  // False when the helper ended before it signalled.
  bool startOnce(const std::filesystem::path& exe, const std::wstring& mode, const std::wstring& path,
                 const std::vector<std::wstring>& rest) {
    eventName_ = UniqueObjectName(L"helper");
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, eventName_.c_str());
    if (!event) {
      why_ += "CreateEventW failed: " + std::to_string(GetLastError());
      return true;
    }
    std::wstring command = L"\"" + exe.wstring() + L"\" " + mode + L" \"" + path + L"\" " + eventName_;
    for (const std::wstring& r : rest) command += L" \"" + r + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process_)) {
      const std::string before = why_;
      started_ = waitFor(event);
      if (!started_) why_ = before + why_;
    } else {
      why_ += "CreateProcessW failed: " + std::to_string(GetLastError());
    }
    CloseHandle(event);
    const bool ended =
        !started_ && process_.hProcess && WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0;
    if (ended) end();
    return !ended;
  }

  // A name of this session's namespace that no other object of any test
  // process takes.
  static std::wstring UniqueObjectName(const std::wstring& what) {
    static int count = 0;
    return L"Local\\zelkora-" + what + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
           std::to_wstring(++count);
  }

 private:
  PROCESS_INFORMATION process_{};
  std::wstring eventName_;
  bool started_ = false;
  std::string why_;
};

}  // namespace zk::win32
