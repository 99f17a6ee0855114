// Stored files survive what can go wrong while they are replaced: another
// process holding them, a read-only program folder, the program ended
// between writing the temporary file and moving it over the old one, a
// temporary file left from such an end.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "notice/notice_log.h"
#include "platform/codepage932.h"
#include "settings/settings_file.h"
#include "stored_data_fixture.h"

namespace zk::win32 {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOld = "1,80,3,0,5,2,1,1.00,4500,3000,6000,4200,0,1\r\n";
// Longer than the old line, so a torn write could not pass for either.
constexpr const char* kNew = "4,255,5,5,5,6,1,0.985,-2147483648,2147483647,-123456789,987654321,1,1\r\n";
constexpr const char* kWriteFailed = "アプリケーションデータを保存できませんでした。";

constexpr const char* kOldLog = "古いお知らせです。\r\n\r\n\r\n";
// The old log with one more confirmed announcement, as a ticked close leaves it.
constexpr const char* kNewLog = "古いお知らせです。\r\n\r\n\r\n新しいお知らせです。\r\n\r\n\r\n";

std::string Cp932(const std::string& utf8) { return CodePage932FromUtf8(utf8).value(); }

fs::path FileIn(const App& app, const char* name) { return fs::path(Widen(app.appState.appDir)) / name; }

const StoredFile kStoredFiles[] = {
    {"AppData.dat", kOld, kNew,
     [](App& app) {
       app.settings = {4,          255,        5,         5, 5, 6, 1, 0.985, -2147483647 - 1,
                       2147483647, -123456789, 987654321, 1, 1};
       app.frmMain.txtHosei.setText("0.985");
     },
     WriteSettingsFile,
     [](App& app) {
       ReadSettingsFile(app);
       WriteSettingsFile(app);
       return ContentsOf(FileIn(app, "AppData.dat")).value_or("(none)");
     },
     kWriteFailed},
    // Its write fails without a word.
    {"InfoLog.txt", Cp932(kOldLog), Cp932(kNewLog),
     // The write adds the last line break.
     [](App& app) { app.appState.noticeLog = std::string(kNewLog, std::strlen(kNewLog) - 2); },
     WriteNoticeLog,
     [](App& app) {
       ReadNoticeLog(app);
       return app.services.codePage932FromUtf8(app.appState.noticeLog).value_or("(not code page 932)");
     },
     std::nullopt},
};

struct StoredDataFaults : ::testing::Test {
  fs::path folder;

  void SetUp() override {
    folder = fs::temp_directory_path() / (L"zelkora 保存 " + std::to_wstring(GetCurrentProcessId()));
    EmptyFolder();
  }
  // Each stored file is tried on its own.
  void EmptyFolder() {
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
    EmptyFolder();
    const fs::path file = folder / stored.name;
    WriteContents(file, stored.oldBytes);
    ProgramOnWin32 program(folder);
    stored.prepareNew(program.app);
    {
      HelperProcess holder(L"hold", file.wstring());
      ASSERT_TRUE(holder.started());
      stored.write(program.app);
    }
    EXPECT_EQ(ContentsOf(file), stored.oldBytes);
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
    stored.prepareNew(program.app);
    stored.write(program.app);
    EXPECT_EQ(ContentsOf(folder / stored.name), before);
    std::vector<std::string> told;
    if (stored.failureMessage) told.push_back(*stored.failureMessage);
    EXPECT_EQ(program.services.messages, told);
  }
}

// What the next start makes of the folder: what it takes from the file,
// whether it said anything, and the folder once it stored the file anew.
struct NextStart {
  std::string read;
  std::vector<std::string> messages;
  std::optional<std::string> stored;
  std::vector<std::wstring> names;
};

NextStart StartAndStoreAnew(const fs::path& folder, const StoredFile& stored) {
  ProgramOnWin32 program(folder);
  NextStart next;
  next.read = stored.readBack(program.app);
  stored.prepareNew(program.app);
  stored.write(program.app);
  next.messages = program.services.messages;
  next.stored = ContentsOf(folder / stored.name);
  next.names = NamesIn(folder);
  return next;
}

TEST_F(StoredDataFaults, AStrayTemporaryFileIsNeverTakenForTheStoredFile) {
  enum class Left { Whole, Half, Nothing };
  const std::pair<const char*, Left> cases[] = {
      {"the new version written whole", Left::Whole},
      {"half of the new version", Left::Half},
      {"nothing yet", Left::Nothing},
  };
  for (const StoredFile& stored : kStoredFiles) {
    EmptyFolder();
    const fs::path file = folder / stored.name;
    const fs::path temp = TemporaryPathFor(file.wstring());
    for (const auto& [what, left] : cases) {
      SCOPED_TRACE(std::string(stored.name) + ": " + what);
      WriteContents(file, stored.oldBytes);
      const std::size_t size = left == Left::Whole  ? stored.newBytes.size()
                               : left == Left::Half ? stored.newBytes.size() / 2
                                                    : 0;
      WriteContents(temp, stored.newBytes.substr(0, size));

      const NextStart next = StartAndStoreAnew(folder, stored);

      EXPECT_EQ(next.read, stored.oldBytes) << "the old file is read";
      EXPECT_TRUE(next.messages.empty());
      EXPECT_EQ(next.stored, stored.newBytes);
      EXPECT_EQ(next.names, std::vector<std::wstring>{Widen(stored.name)})
          << "the stray file is replaced and moved";
    }
  }
}

std::wstring Hex(const std::string& bytes) {
  static constexpr wchar_t kDigits[] = L"0123456789abcdef";
  std::wstring hex;
  for (unsigned char b : bytes) hex += {kDigits[b >> 4], kDigits[b & 15]};
  return hex;
}

TEST_F(StoredDataFaults, AProgramEndedWhileReplacingLeavesTheOldOrTheNewFileNeverAMix) {
  for (const StoredFile& stored : kStoredFiles) {
    EmptyFolder();
    const fs::path file = folder / stored.name;
    const fs::path temp = TemporaryPathFor(file.wstring());
    int tempLeft = 0;
    constexpr int kEnds = 24;
    for (int i = 0; i < kEnds; ++i) {
      SCOPED_TRACE(std::string(stored.name) + ": end " + std::to_string(i));
      WriteContents(file, stored.oldBytes);
      {
        HelperProcess writer(L"rewrite", file.wstring(), {Hex(stored.newBytes), Hex(stored.oldBytes)});
        ASSERT_TRUE(writer.started());
        // Somewhere in the first few replacements, a different place each time.
        Sleep(static_cast<DWORD>(i % 8));
      }
      const std::optional<std::string> left = ContentsOf(file);
      ASSERT_TRUE(left == stored.oldBytes || left == stored.newBytes) << (left ? *left : "(no file)");
      if (fs::exists(temp)) ++tempLeft;

      const NextStart next = StartAndStoreAnew(folder, stored);
      EXPECT_EQ(next.read, *left);
      EXPECT_TRUE(next.messages.empty());
      EXPECT_EQ(next.stored, stored.newBytes);
      EXPECT_EQ(next.names, std::vector<std::wstring>{Widen(stored.name)});
    }
    RecordProperty(std::string("ended_with_a_temporary_file_") + stored.name, tempLeft);
    std::printf("%d of %d ends left a temporary file beside %s\n", tempLeft, kEnds, stored.name);
  }
}

}  // namespace
}  // namespace zk::win32
