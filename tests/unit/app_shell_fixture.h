#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/startup.h"
#include "app/wiring.h"
#include "platform/headless/headless_backend.h"
#include "platform/ui/desktop.h"
#include "program/app.h"
#include "unit/temp_dir.h"

namespace zk {

inline constexpr const char* kQuitQuestion = "「Zelkora」を終了しますか？";
inline constexpr const char* kCalibrationGuide =
    "最初に[mm]ミリメートルに設定してお持ちの定規で小数点まで寸法を確認してからお使い下さい。"
    "寸法が正しい場合でも「1.00」の値のままで「リセット」後に「補正」コマンドをクリックして下さい。";

// Another run of the program on a backend of its own, in the same program
// folder: the program as the user starts it again.
struct NextRun {
  explicit NextRun(const std::string& folder) {
    WireProgram(app);
    backend.folder = folder;
  }
  HeadlessBackend backend;
  ui::Desktop desktop{backend, backend};
  App app{desktop};
};

// A fresh program on the headless backend whose program folder lies in a
// temporary directory. The program folder is taken as given, so the
// settings file is the file named "<folder>\AppData.dat".
class AppShell : public ::testing::Test {
 protected:
  AppShell() {
    WireProgram(app);
    // On Windows the folder must exist; elsewhere the name with its "\"
    // is a file in the temporary directory.
    std::filesystem::create_directory(temp.path / "zelkora");
    backend.folder = Utf8String(temp.path / "zelkora");
  }

  std::string dataFile() const { return backend.folder + "\\AppData.dat"; }
  void storeSettings(const std::string& line) {
    std::ofstream(Utf8Path(dataFile()), std::ios::binary) << line << "\r\n";
  }
  std::optional<std::string> storedSettings() const {
    std::ifstream in(Utf8Path(dataFile()), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  int timesShown(const std::string& text) const {
    int n = 0;
    for (const auto& m : backend.messages) n += m.text == text ? 1 : 0;
    return n;
  }

  // The splash outlives the shutdown until its closing effect has run.
  void runSplashToItsEnd() {
    for (int tick = 0; tick < 100 && app.frmLogo.loaded(); ++tick) backend.tickTimers(desktop);
  }

  TempDir temp{"zelkora-app-"};
  HeadlessBackend backend;
  ui::Desktop desktop{backend, backend};
  App app{desktop};
};

}  // namespace zk
