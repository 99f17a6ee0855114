#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/system.h"
#include "platform/win32/text.h"
#include "scratch_folder.h"

namespace zk::win32 {
namespace {

namespace fs = std::filesystem;

constexpr PutInPlace kWays[] = {PutInPlace::Replace, PutInPlace::Move};

const char* NameOf(PutInPlace way) { return way == PutInPlace::Replace ? "ReplaceFileW" : "MoveFileExW"; }

// An open handle of "another program", closed with the object.
class Holder {
 public:
  Holder(const fs::path& p, DWORD access, DWORD share)
      : h_(CreateFileW(p.c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr)) {}
  ~Holder() {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;
  bool holds() const { return h_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE h_;
};

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A fresh folder with a Japanese name under the user's temporary folder.
struct ProgramFiles : ::testing::Test {
  ScratchFolder scratch{L"zelkora テスト"};
  const fs::path folder = scratch.path();
  const fs::path target = folder / L"AppData.dat";
  const std::string targetUtf8 = Narrow(target.wstring());

  void EmptyFolder() { scratch.empty(); }

  static std::string Contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static void Write(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::vector<std::wstring> Names() const {
    std::vector<std::wstring> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename().wstring());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(ProgramFiles, ReplacingWritesTheWholeNewVersionAndLeavesNoTemporaryFile) {
  for (PutInPlace way : kWays) {
    SCOPED_TRACE(NameOf(way));
    EmptyFolder();
    ASSERT_TRUE(ReplaceFileBytes(targetUtf8, std::string("first\0line\r\n", 12), way)) << "a new file";
    EXPECT_EQ(Contents(target), std::string("first\0line\r\n", 12));
    ASSERT_TRUE(ReplaceFileBytes(targetUtf8, "second", way)) << "over the old one";
    EXPECT_EQ(Contents(target), "second");
    EXPECT_EQ(Names(), std::vector<std::wstring>{L"AppData.dat"});
    EXPECT_TRUE(FileExists(targetUtf8));
    EXPECT_EQ(ReadFileBytes(targetUtf8, 6), std::string("second"));
  }
}

TEST_F(ProgramFiles, AReplaceRefusedByAnotherProgramLeavesTheOldFileAsItWas) {
  struct Case {
    const char* what;
    DWORD access;
    DWORD share;
  };
  const Case cases[] = {
      {"open without sharing", GENERIC_READ, 0},
      {"open for writing, sharing all but deleting", GENERIC_READ | GENERIC_WRITE,
       FILE_SHARE_READ | FILE_SHARE_WRITE},
  };
  for (PutInPlace way : kWays) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(NameOf(way)) + ", " + c.what);
      EmptyFolder();
      Write(target, "old settings\r\n");
      bool replaced = false;
      {
        Holder other(target, c.access, c.share);
        ASSERT_TRUE(other.holds());
        replaced = ReplaceFileBytes(targetUtf8, "new", way);
      }
      EXPECT_FALSE(replaced);
      EXPECT_EQ(Contents(target), "old settings\r\n");
      EXPECT_EQ(Names(), std::vector<std::wstring>{L"AppData.dat"}) << "nothing is left beside it";
    }
  }
}

TEST_F(ProgramFiles, AReadOnlyFileIsNotReplaced) {
  for (PutInPlace way : kWays) {
    SCOPED_TRACE(NameOf(way));
    EmptyFolder();
    Write(target, "kept as it is\r\n");
    ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));

    EXPECT_FALSE(ReplaceFileBytes(targetUtf8, "new", way));

    EXPECT_EQ(Contents(target), "kept as it is\r\n");
    EXPECT_TRUE(GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(Names(), std::vector<std::wstring>{L"AppData.dat"});
  }
}

TEST_F(ProgramFiles, TheNewVersionKeepsTheOldFilesAttributes) {
  // Wine keeps these two (in an extended attribute of the Unix file).
  const DWORD cases[] = {FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM};
  constexpr DWORD kLooked = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY;
  for (PutInPlace way : kWays) {
    for (DWORD attributes : cases) {
      SCOPED_TRACE(std::string(NameOf(way)) + ", attributes " + std::to_string(attributes));
      EmptyFolder();
      Write(target, "old");
      ASSERT_TRUE(SetFileAttributesW(target.c_str(), attributes));
      ASSERT_EQ(GetFileAttributesW(target.c_str()) & kLooked, attributes) << "the file system keeps them";

      ASSERT_TRUE(ReplaceFileBytes(targetUtf8, "new", way));

      EXPECT_EQ(Contents(target), "new");
      EXPECT_EQ(GetFileAttributesW(target.c_str()) & kLooked, attributes);
      EXPECT_EQ(Names(), std::vector<std::wstring>{L"AppData.dat"});
    }
  }
}

// Earlier versions wrote to "AppData.dat.tmp"; this one to a name of its
// own per write ("AppData.dat.<16 hex digits>.tmp"). A write cut short
// leaves either behind, and a file left so may since have become
// read-only, or another program may hold it.
TEST_F(ProgramFiles, ATemporaryFileLeftByAnEarlierWriteNeverStopsAWrite) {
  enum class State { ReadOnly, HeldWithoutSharing, AFolder };
  struct Case {
    const wchar_t* name;
    State state;
    bool stays;  // after the write, while it is held
  };
  const Case cases[] = {
      {L"AppData.dat.tmp", State::ReadOnly, false},
      {L"AppData.dat.tmp", State::HeldWithoutSharing, true},
      {L"AppData.dat.tmp", State::AFolder, true},
      {L"AppData.dat.0123456789abcdef.tmp", State::ReadOnly, false},
      {L"AppData.dat.0123456789abcdef.tmp", State::HeldWithoutSharing, true},
  };
  for (PutInPlace way : kWays) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(NameOf(way)) + ", " + Narrow(c.name) + " state " +
                   std::to_string(static_cast<int>(c.state)));
      EmptyFolder();
      Write(target, "old");
      const fs::path leftover = folder / c.name;
      if (c.state == State::AFolder) {
        fs::create_directory(leftover);
      } else {
        Write(leftover, "half a version");
        if (c.state == State::ReadOnly) {
          ASSERT_TRUE(SetFileAttributesW(leftover.c_str(), FILE_ATTRIBUTE_READONLY));
        }
      }
      std::optional<Holder> other;
      if (c.state == State::HeldWithoutSharing) {
        ASSERT_TRUE(other.emplace(leftover, GENERIC_READ, 0).holds());
      }

      EXPECT_TRUE(ReplaceFileBytes(targetUtf8, "new", way));

      EXPECT_EQ(Contents(target), "new");
      std::vector<std::wstring> expected{L"AppData.dat"};
      if (c.stays) expected.push_back(c.name);
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(Names(), expected) << "a leftover that can go is gone";
    }
  }
}

TEST_F(ProgramFiles, ReadingTakesTheWholeFileUpToTheBoundAndNothingAboveIt) {
  struct Case {
    std::size_t size;
    std::size_t maxBytes;
    bool read;
  };
  const Case cases[] = {
      {0, 0, true},         {0, 16, true},         {16, 16, true},          {17, 16, false},
      {65536, 65536, true}, {65537, 65536, false}, {1 << 20, 65536, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " bytes, bound " + std::to_string(c.maxBytes));
    std::string bytes(c.size, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
    Write(target, bytes);
    const std::optional<std::string> got = ReadFileBytes(targetUtf8, c.maxBytes);
    if (c.read) {
      ASSERT_TRUE(got);
      EXPECT_EQ(*got, bytes);
    } else {
      EXPECT_FALSE(got);
    }
  }
}

TEST_F(ProgramFiles, ReadingSucceedsWhileAnotherProgramHoldsTheFileOpenSharingIt) {
  struct Case {
    const char* what;
    DWORD access;
    DWORD share;
    bool read;
  };
  const Case cases[] = {
      {"a virus scanner: any access, sharing all", GENERIC_READ | GENERIC_WRITE | DELETE, kShareAll, true},
      {"an editor: open for writing, sharing reading", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, true},
      {"a program sharing nothing", GENERIC_READ, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(target, "1,80\r\n");
    Holder other(target, c.access, c.share);
    ASSERT_TRUE(other.holds());
    const std::optional<std::string> got = ReadFileBytes(targetUtf8, 100);
    if (c.read)
      EXPECT_EQ(got, std::string("1,80\r\n"));
    else
      EXPECT_FALSE(got);
  }
}

TEST_F(ProgramFiles, ReadingAnswersNothingForWhatIsNoReadableFile) {
  EXPECT_FALSE(ReadFileBytes(targetUtf8, 100));
  EXPECT_FALSE(FileExists(targetUtf8));
  EXPECT_FALSE(FileExists(Narrow(folder.wstring()))) << "a folder is not a file";
  EXPECT_FALSE(ReadFileBytes(Narrow(folder.wstring()), 100));
  EXPECT_FALSE(ReplaceFileBytes(Narrow((folder / L"missing" / L"AppData.dat").wstring()), "x"));
  fs::create_directory(target);
  EXPECT_FALSE(ReplaceFileBytes(targetUtf8, "x")) << "a folder has the file's name";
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
