#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/temporary_file_name.h"
#include "settings/settings_file.h"
#include "settings_fixture.h"

namespace zk {
namespace {

constexpr const char* kTypical = "1,80,3,0,5,2,1,1.00,4500,3000,6000,4200,0,1\r\n";

TEST_F(SettingsTest, WritesTheFourteenFieldsAsOneLineInPlaceOfTheOldFile) {
  struct Case {
    const char* what;
    Settings settings;
    const char* box;
    std::string bytes;
  };
  const Case cases[] = {
      {"a typical line",
       {1, 80, 3, 0, 5, 2, 1, 1.2, 4500, 3000, 6000, 4200, 0, 1},
       "1.00",
       "1,80,3,0,5,2,1,1.00,4500,3000,6000,4200,0,1\r\n"},
      {"an empty box", {1, 80, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0}, "", "1,80,0,0,0,1,0,,0,0,0,0,0,0\r\n"},
      {"negative and extreme points",
       {255, 250, 5, 5, 5, 6, 1, 0.985, -300, -2147483647 - 1, 2147483647, 0, 1, 1},
       "0.985",
       "255,250,5,5,5,6,1,0.985,-300,-2147483648,2147483647,0,1,1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    storeBytes("an older and much longer content than any line written here\r\n");
    app.settings = c.settings;
    app.frmMain.txtHosei.setText(c.box);

    WriteSettingsFile(app);

    EXPECT_EQ(storedBytes(), c.bytes);
    EXPECT_TRUE(backend.messages.empty());
  }
}

TEST_F(SettingsTest, ReadsBackWhatItWrote) {
  app.settings = {3, 200, 1, 2, 4, 6, 1, 1.0, -300, 12345, -2147483647 - 1, 2147483647, 1, 1};
  app.frmMain.txtHosei.setText("0.985");
  WriteSettingsFile(app);

  HeadlessBackend otherBackend;
  otherBackend.folder = backend.folder;
  ui::Desktop otherDesktop{otherBackend, otherBackend};
  App next{otherDesktop};
  WireProgram(next);
  next.appState.appDir = app.appState.appDir;
  ReadSettingsFile(next);

  Settings expected = app.settings;
  expected.hoseiFactor = 0.985f;  // the box's text, held in single precision
  EXPECT_EQ(Describe(next.settings), Describe(expected));
  EXPECT_EQ(next.frmMain.txtHosei.text(), "0.985");
  EXPECT_FALSE(next.frmMain.cmdHosei.enabled());
  EXPECT_TRUE(otherBackend.messages.empty());
}

TEST_F(SettingsTest, AFailedWriteKeepsThePreviousFileClosesTheOverlayAndSaysSo) {
  constexpr const char* kPrevious = kTypical;
  enum class Cause { BackendRefuses, DiskFullHalfWay, NameTakenByAFolder, FolderGone };
  struct Case {
    const char* what;
    Cause cause;
    bool previousFile;
  };
  const Case cases[] = {
      {"the backend refuses", Cause::BackendRefuses, true},
      {"the disk fills up half way through", Cause::DiskFullHalfWay, true},
      {"the file's name is taken by a folder", Cause::NameTakenByAFolder, false},
      {"the program folder is gone", Cause::FolderGone, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dataFile());
    backend.messages.clear();
    if (c.previousFile) storeBytes(kPrevious);
    backend.failFileWrites = c.cause == Cause::BackendRefuses;
    backend.diskSpace.reset();
    if (c.cause == Cause::DiskFullHalfWay) backend.diskSpace = 20;
    if (c.cause == Cause::NameTakenByAFolder) std::filesystem::create_directory(dataFile());
    app.appState.appDir = dir.path.string() + (c.cause == Cause::FolderGone ? "/gone/" : "/");
    app.settings = {2, 100, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0};
    app.frmMain.txtHosei.setText("1.00");
    app.frmScale.show();

    WriteSettingsFile(app);

    EXPECT_EQ(shown(), std::vector<Shown>{kWriteFailed});
    EXPECT_FALSE(app.isFormLoaded("frmScale"));
    if (c.previousFile) {
      EXPECT_EQ(storedBytes(), kPrevious);
      EXPECT_EQ(
          std::distance(std::filesystem::directory_iterator(dir.path), std::filesystem::directory_iterator()),
          1)
          << "no temporary file is left";
    }
  }
}

TEST_F(SettingsTest, AReadOnlyFileIsKeptAsItIsAndTheUserIsTold) {
  namespace fs = std::filesystem;
  storeBytes(kTypical);
  fs::permissions(dataFile(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  app.settings = {2, 100, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0};
  app.frmMain.txtHosei.setText("1.00");

  WriteSettingsFile(app);

  EXPECT_EQ(shown(), std::vector<Shown>{kWriteFailed});
  EXPECT_EQ(storedBytes(), kTypical);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
  fs::permissions(dataFile(), fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(SettingsTest, TheNewFileKeepsThePermissionsOfTheOldOne) {
  namespace fs = std::filesystem;
  storeBytes(kTypical);
  // Where the system knows no more than read-only, this is every permission.
  fs::permissions(dataFile(), fs::perms::owner_read | fs::perms::owner_write);
  const fs::perms before = fs::status(dataFile()).permissions();
  app.settings = {2, 100, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0};
  app.frmMain.txtHosei.setText("1.00");

  WriteSettingsFile(app);

  EXPECT_EQ(storedBytes(), "2,100,0,0,0,1,0,1.00,0,0,0,0,0,0\r\n");
  EXPECT_EQ(fs::status(dataFile()).permissions(), before);
}

// A write cut short leaves its temporary file behind: "AppData.dat.tmp" from
// earlier versions, "AppData.dat.<16 hex digits>.tmp" from this one. It may
// since have become read-only, or a folder may have taken such a name.
TEST_F(SettingsTest, ATemporaryFileLeftByAnEarlierWriteNeverStopsAWrite) {
  namespace fs = std::filesystem;
  struct Case {
    std::string name;
    bool folder;  // else a read-only file
    bool stays;
  };
  const Case cases[] = {
      {"AppData.dat.tmp", false, false},
      {"AppData.dat.tmp", true, true},
      {TemporaryFileName("AppData.dat", 0x0123456789abcdefull), false, false},
      {"AppData.dat.new", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + (c.folder ? ", a folder" : ", read-only"));
    fs::remove_all(dir.path / "AppData.dat.tmp");
    fs::remove_all(dir.path / "AppData.dat.new");
    backend.messages.clear();
    storeBytes(kTypical);
    const fs::path leftover = dir.path / c.name;
    if (c.folder) {
      fs::create_directory(leftover);
    } else {
      std::ofstream(leftover, std::ios::binary) << "half a line";
      fs::permissions(leftover, fs::perms::owner_read);
    }
    app.settings = {2, 100, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0};
    app.frmMain.txtHosei.setText("1.00");

    WriteSettingsFile(app);

    EXPECT_TRUE(backend.messages.empty());
    EXPECT_EQ(storedBytes(), "2,100,0,0,0,1,0,1.00,0,0,0,0,0,0\r\n");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected{"AppData.dat"};
    if (c.stays) expected.push_back(c.name);
    EXPECT_EQ(names, expected) << "a leftover that can go is gone";
  }
}

TEST_F(SettingsTest, AFailedWriteSaysNothingOnceShutdownRan) {
  backend.failFileWrites = true;
  app.appState.closing = 1;
  WriteSettingsFile(app);
  EXPECT_TRUE(backend.messages.empty());
}

}  // namespace
}  // namespace zk
