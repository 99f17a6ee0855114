// AppData.dat from raw bytes: the reader never crashes, shows at most its one
// failure message, and whatever it stored is written back as a line that the
// next start reads to the same settings without a message.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "app/app.h"
#include "fuzz_check.h"
#include "platform/headless/headless_backend.h"
#include "platform/ui/desktop.h"
#include "settings/settings_file.h"

namespace {

// The headless backend's services with the program folder held in memory, so
// a run costs no system calls.
class MemoryFolder final : public zk::Services {
 public:
  explicit MemoryFolder(zk::HeadlessBackend& backend) : backend_(backend) {}
  std::map<std::string, std::string> files;

  zk::ScreenMetrics screen() const override { return backend_.screen(); }
  zk::PixelPoint cursorPos() const override { return backend_.cursorPos(); }
  void yield() override { backend_.yield(); }
  void waitForEvents(int maxMilliseconds) override { backend_.waitForEvents(maxMilliseconds); }
  int messageBox(const std::string& text, zk::MessageIcon icon, zk::MessageButtons buttons) override {
    return backend_.messageBox(text, icon, buttons);
  }
  void beep() override { backend_.beep(); }
  bool clipboardClear() override { return backend_.clipboardClear(); }
  bool clipboardSetText(const std::string& utf8) override { return backend_.clipboardSetText(utf8); }
  std::string programFolder() const override { return "C:\\Zelkora"; }
  bool fileExists(const std::string& path) const override { return files.contains(path); }
  std::optional<std::string> readFileBytes(const std::string& path, std::size_t maxBytes) override {
    const auto it = files.find(path);
    if (it == files.end() || it->second.size() > maxBytes) return std::nullopt;
    return it->second;
  }
  bool replaceFileBytes(const std::string& path, const std::string& bytes) override {
    files[path] = bytes;
    return true;
  }
  std::optional<std::string> utf8FromCodePage932(const std::string& bytes) const override {
    return backend_.utf8FromCodePage932(bytes);
  }
  std::optional<std::string> codePage932FromUtf8(const std::string& utf8) const override {
    return backend_.codePage932FromUtf8(utf8);
  }
  bool anotherCopyRunning() override { return false; }

 private:
  zk::HeadlessBackend& backend_;
};

constexpr const char* kFile = "C:\\Zelkora\\AppData.dat";

// A program on the headless backend. Building one costs far more than a read,
// so each run resets what the reader and the writer touch instead.
struct Program {
  zk::HeadlessBackend backend;
  MemoryFolder folder{backend};
  zk::ui::Desktop desktop{backend, folder};
  zk::App app{desktop};

  void start(std::map<std::string, std::string> files) {
    folder.files = std::move(files);
    backend.messages.clear();
    app.settings = {};
    app.appState.appDir = "C:\\Zelkora\\";
    app.frmMain.List1.clear();
    app.frmMain.txtHosei.setText("");
    app.frmMain.cmdHosei.setEnabled(true);
  }
};

// Every stored field but the factor, which the box's filter may drop.
std::string Stored(const zk::App& app) {
  const zk::Settings& s = app.settings;
  auto n = [](auto v) { return std::to_string(static_cast<long long>(v)); };
  return n(s.unitIndex) + "," + n(s.scaleAlpha) + "," + n(s.pointColour) + "," + n(s.rulerColour) + "," +
         n(s.scaleColour) + "," + n(s.pointWidth) + "," + n(s.rulerShown) + ",[" +
         app.frmMain.txtHosei.text() + "]," + n(s.temp1X) + "," + n(s.temp1Y) + "," + n(s.temp2X) + "," +
         n(s.temp2Y) + "," + n(s.noClipboardCopy) + "," + n(s.hoseiGuideDone);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Program first;
  static Program next;
  first.start({{kFile, std::string(reinterpret_cast<const char*>(data), size)}});
  zk::ReadSettingsFile(first.app);
  ZK_FUZZ_CHECK(first.backend.messages.size() <= 1);
  if (!first.backend.messages.empty())
    ZK_FUZZ_CHECK(first.backend.messages[0].text == "ファイル読み込みに失敗しました。");

  zk::WriteSettingsFile(first.app);
  ZK_FUZZ_CHECK(first.backend.messages.size() <= 1);

  next.start(first.folder.files);
  zk::ReadSettingsFile(next.app);
  ZK_FUZZ_CHECK(next.backend.messages.empty());
  ZK_FUZZ_CHECK(Stored(next.app) == Stored(first.app));
  return 0;
}
