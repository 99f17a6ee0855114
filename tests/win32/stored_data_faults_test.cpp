// Stored files survive what can go wrong while they are replaced: another
// process holding them, a read-only program folder, the program ended
// between writing the temporary file and moving it over the old one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "settings/settings_file.h"
#include "stored_data_fixture.h"

namespace zk::win32 {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOld = "1,80,3,0,5,2,1,1.00,4500,3000,6000,4200,0,1\r\n";
// Longer than the old line, so a torn write could not pass for either.
constexpr const char* kNew = "4,255,5,5,5,6,1,0.985,-2147483648,2147483647,-123456789,987654321,1,1\r\n";
constexpr const char* kWriteFailed = "アプリケーションデータを保存できませんでした。";

const StoredFile kStoredFiles[] = {
    {"AppData.dat", WriteSettingsFile, kWriteFailed},
};

// A program whose next write would store kNew, not the old content.
void PrepareNewSettings(App& app) {
  app.settings = {4, 255, 5, 5, 5, 6, 1, 0.985, -2147483647 - 1, 2147483647, -123456789, 987654321, 1, 1};
  app.frmMain.txtHosei.setText("0.985");
}

struct StoredDataFaults : ::testing::Test {
  fs::path folder;

  void SetUp() override {
    folder = fs::temp_directory_path() / (L"zelkora 保存 " + std::to_wstring(GetCurrentProcessId()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
};

TEST_F(StoredDataFaults, AFileHeldOpenByAnotherProcessStaysIntactAndTheUserIsTold) {
  for (const StoredFile& stored : kStoredFiles) {
    SCOPED_TRACE(stored.name);
    const fs::path file = folder / stored.name;
    WriteContents(file, kOld);
    ProgramOnWin32 program(folder);
    PrepareNewSettings(program.app);
    {
      HelperProcess holder(L"hold", file.wstring());
      ASSERT_TRUE(holder.started());
      stored.write(program.app);
    }
    EXPECT_EQ(ContentsOf(file), kOld);
    EXPECT_EQ(NamesIn(folder), std::vector<std::wstring>{Widen(stored.name)}) << "no temporary file is left";
    std::vector<std::string> told;
    if (stored.failureMessage) told.push_back(*stored.failureMessage);
    EXPECT_EQ(program.services.messages, told);
  }
}

// The folder comes from test_read_only_folder.py, which makes it read-only
// for everyone, root included, before it runs this test.
TEST(ReadOnlyProgramFolder, KeepsTheStoredFilesIntactAndTheUserIsTold) {
  const char* given = std::getenv("ZK_READ_ONLY_FOLDER");
  if (!given) GTEST_SKIP() << "run by test_read_only_folder.py";
  const fs::path folder = std::wstring(Widen(given));
  for (const StoredFile& stored : kStoredFiles) {
    SCOPED_TRACE(stored.name);
    const std::optional<std::string> before = ContentsOf(folder / stored.name);
    ASSERT_TRUE(before) << "the driver stores each file first";
    ProgramOnWin32 program(folder);
    PrepareNewSettings(program.app);
    stored.write(program.app);
    EXPECT_EQ(ContentsOf(folder / stored.name), before);
    std::vector<std::string> told;
    if (stored.failureMessage) told.push_back(*stored.failureMessage);
    EXPECT_EQ(program.services.messages, told);
  }
}

// What the next start makes of the folder: the settings it reads and
// whether it said anything.
struct NextStart {
  std::string line;  // the settings read, written back as the program writes them
  std::vector<std::string> messages;
};

NextStart StartAndStop(const fs::path& folder) {
  ProgramOnWin32 program(folder);
  ReadSettingsFile(program.app);
  WriteSettingsFile(program.app);
  return {ContentsOf(folder / "AppData.dat").value_or("(none)"), program.services.messages};
}

TEST_F(StoredDataFaults, AStrayTemporaryFileIsNeverTakenForTheSettings) {
  const fs::path file = folder / "AppData.dat";
  const fs::path temp = TemporaryPathFor(file.wstring());
  struct Case {
    const char* what;
    const char* leftInTemp;
  };
  const Case cases[] = {
      {"the new version written whole", kNew},
      {"half of the new version", "4,255,5,5,5,6,1,0.98"},
      {"nothing yet", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteContents(file, kOld);
    WriteContents(temp, c.leftInTemp);

    const NextStart next = StartAndStop(folder);

    EXPECT_EQ(next.line, kOld) << "the old settings are read and stored again";
    EXPECT_TRUE(next.messages.empty());
    EXPECT_EQ(NamesIn(folder), std::vector<std::wstring>{L"AppData.dat"})
        << "the stray file is replaced and moved";
  }
}

TEST_F(StoredDataFaults, AProgramEndedWhileReplacingLeavesTheOldOrTheNewFileNeverAMix) {
  const fs::path file = folder / "AppData.dat";
  const fs::path temp = TemporaryPathFor(file.wstring());
  int tempLeft = 0;
  constexpr int kEnds = 24;
  for (int i = 0; i < kEnds; ++i) {
    SCOPED_TRACE("end " + std::to_string(i));
    WriteContents(file, kOld);
    {
      HelperProcess writer(L"rewrite", file.wstring(), {Widen(kNew), Widen(kOld)});
      ASSERT_TRUE(writer.started());
      // Somewhere in the first few replacements, a different place each time.
      Sleep(static_cast<DWORD>(i % 8));
    }
    const std::optional<std::string> left = ContentsOf(file);
    ASSERT_TRUE(left == kOld || left == kNew) << (left ? *left : "(no file)");
    if (fs::exists(temp)) ++tempLeft;

    const NextStart next = StartAndStop(folder);
    EXPECT_EQ(next.line, *left);
    EXPECT_TRUE(next.messages.empty());
    EXPECT_EQ(NamesIn(folder), std::vector<std::wstring>{L"AppData.dat"});
  }
  RecordProperty("ended_with_a_temporary_file", tempLeft);
  std::printf("%d of %d ends left a temporary file beside AppData.dat\n", tempLeft, kEnds);
}

}  // namespace
}  // namespace zk::win32
