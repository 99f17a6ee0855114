#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/win32/system.h"
#include "platform/win32/text.h"

namespace zk::win32 {
namespace {

namespace fs = std::filesystem;

// A fresh folder with a Japanese name under the user's temporary folder.
struct ProgramFiles : ::testing::Test {
  fs::path folder;
  fs::path target;
  std::string targetUtf8;

  void SetUp() override {
    folder = fs::temp_directory_path() / (L"zelkora テスト " + std::to_wstring(GetCurrentProcessId()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    target = folder / L"AppData.dat";
    targetUtf8 = Narrow(target.wstring());
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  static std::string Contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static void Write(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }
  size_t FilesInFolder() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }
};

TEST_F(ProgramFiles, ReplacingWritesTheWholeNewVersionAndLeavesNoTemporaryFile) {
  ASSERT_TRUE(ReplaceFileBytes(targetUtf8, std::string("first\0line\r\n", 12)));
  EXPECT_EQ(Contents(target), std::string("first\0line\r\n", 12));
  ASSERT_TRUE(ReplaceFileBytes(targetUtf8, "second"));
  EXPECT_EQ(Contents(target), "second");
  EXPECT_EQ(FilesInFolder(), 1u);
  EXPECT_TRUE(FileExists(targetUtf8));
  EXPECT_EQ(ReadFileBytes(targetUtf8), std::string("second"));
}

TEST_F(ProgramFiles, AFailedReplaceLeavesTheOldFileIntact) {
  Write(target, "old settings\r\n");
  // The temporary file cannot be created: a folder has taken its name.
  const fs::path temp = TemporaryPathFor(target.wstring());
  fs::create_directory(temp);
  EXPECT_FALSE(ReplaceFileBytes(targetUtf8, "new"));
  EXPECT_EQ(Contents(target), "old settings\r\n");
  fs::remove(temp);

  // The old file cannot be replaced: it is open without sharing.
  HANDLE held = CreateFileW(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const bool replaced = ReplaceFileBytes(targetUtf8, "new");
  CloseHandle(held);
  EXPECT_FALSE(replaced);
  EXPECT_EQ(Contents(target), "old settings\r\n");
  EXPECT_EQ(FilesInFolder(), 1u) << "the temporary file is removed again";
}

TEST_F(ProgramFiles, ReadingAnswersNothingForWhatIsNoReadableFile) {
  EXPECT_FALSE(ReadFileBytes(targetUtf8));
  EXPECT_FALSE(FileExists(targetUtf8));
  EXPECT_FALSE(FileExists(Narrow(folder.wstring()))) << "a folder is not a file";
  EXPECT_FALSE(ReadFileBytes(Narrow(folder.wstring())));
  EXPECT_FALSE(ReplaceFileBytes(Narrow((folder / L"missing" / L"AppData.dat").wstring()), "x"));
  Write(target, "");
  EXPECT_EQ(ReadFileBytes(targetUtf8), std::string());
}

TEST(ProgramFolder, IsTheExecutablesFolderWithoutTrailingSeparator) {
  wchar_t module[MAX_PATH];
  ASSERT_GT(GetModuleFileNameW(nullptr, module, MAX_PATH), 0u);
  const std::string folder = ProgramFolder();
  EXPECT_EQ(folder, Narrow(fs::path(module).parent_path().wstring()));
  ASSERT_FALSE(folder.empty());
  EXPECT_NE(folder.back(), '\\');
}

}  // namespace
}  // namespace zk::win32
