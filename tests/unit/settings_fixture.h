#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/wiring.h"
#include "platform/headless/headless_backend.h"
#include "platform/ui/desktop.h"
#include "program/app.h"
#include "unit/temp_dir.h"

namespace zk {

// A message box as the user saw it.
struct Shown {
  std::string text;
  MessageIcon icon;
  MessageButtons buttons;
  friend bool operator==(const Shown&, const Shown&) = default;
};

inline void PrintTo(const Shown& m, std::ostream* os) {
  *os << '"' << m.text << "\" icon " << static_cast<int>(m.icon) << " buttons "
      << static_cast<int>(m.buttons);
}

// The 14 settings in the file's order, the factor in full precision.
inline std::string Describe(const Settings& s) {
  char factor[32];
  std::snprintf(factor, sizeof factor, "%.17g", s.hoseiFactor);
  auto n = [](auto v) { return std::to_string(static_cast<long long>(v)); };
  return n(s.unitIndex) + "," + n(s.scaleAlpha) + "," + n(s.pointColour) + "," + n(s.rulerColour) + "," +
         n(s.scaleColour) + "," + n(s.pointWidth) + "," + n(s.rulerShown) + "," + factor + "," + n(s.temp1X) +
         "," + n(s.temp1Y) + "," + n(s.temp2X) + "," + n(s.temp2Y) + "," + n(s.noClipboardCopy) + "," +
         n(s.hoseiGuideDone);
}

// A fresh program on the headless backend whose program folder is a
// temporary directory; nothing is started.
class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() {
    WireProgram(app);
    backend.folder = dir.path.string();
    app.appState.appDir = dir.path.string() + "/";
  }

  std::filesystem::path dataFile() const { return dir.path / "AppData.dat"; }
  void storeBytes(const std::string& bytes) const { std::ofstream(dataFile(), std::ios::binary) << bytes; }
  std::optional<std::string> storedBytes() const {
    std::ifstream in(dataFile(), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::vector<Shown> shown() const {
    std::vector<Shown> out;
    for (const auto& m : backend.messages) out.push_back({m.text, m.icon, m.buttons});
    return out;
  }

  TempDir dir{"zelkora-settings-"};
  HeadlessBackend backend;
  ui::Desktop desktop{backend, backend};
  App app{desktop};
};

inline const Shown kReadFailed{"ファイル読み込みに失敗しました。", MessageIcon::Warning, MessageButtons::Ok};
inline const Shown kWriteFailed{"アプリケーションデータを保存できませんでした。", MessageIcon::Warning,
                                MessageButtons::Ok};

}  // namespace zk
