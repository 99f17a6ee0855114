// History.csv on the Windows backend: the append that puts each result on
// it, and what the program makes of a large file, one another program holds
// and one it may not write, through the real file services.
#include "measure/history_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "measure/history.h"
#include "platform/win32/system.h"
#include "platform/win32/text.h"
#include "scratch_folder.h"
#include "stored_data_fixture.h"

namespace zk::win32 {
namespace {

namespace fs = std::filesystem;

// The bytes a new file starts with: the UTF-8 byte order mark, the four column names and CRLF. The
// read-limit test compares the program's own new file with them byte for byte.
const std::string kHeader = "\xEF\xBB\xBF時刻,種類,値,点\r\n";
const std::string kStored = kHeader + "2024-12-24 10:00:00,角度,45 [度],\"(0, 0) (10, 10)\"\r\n";

// The minute must be a single digit, because the zero before it is fixed text: 5 gives 09:05:00,
// but 10 would give 09:010:00.
HistoryEntry EntryAt(int minute) {
  return {"2025-01-31 09:0" + std::to_string(minute) + ":00", "X座標", "251.9526 [mm]",
          "(100, 200) (1100, 200)"};
}
// The row EntryAt(minute) has to become in the file, so the two change together. The points field
// is quoted because it contains commas itself.
std::string RowAt(int minute) {
  return "2025-01-31 09:0" + std::to_string(minute) +
         ":00,X座標,251.9526 [mm],\"(100, 200) (1100, 200)\"\r\n";
}

// The members build on each other in declaration order: folder comes from scratch, file from
// folder, path from file. Moving one up would have it read a member not yet constructed.
struct HistoryOnWin32 : ::testing::Test {
  ScratchFolder scratch{L"zelkora 履歴"};
  const fs::path folder = scratch.path();
  const fs::path file = folder / L"History.csv";
  const std::string path = Narrow(file.wstring());

  // nullopt leaves the folder without a file, while an empty string is still written, which keeps
  // "no file" and "an empty one" separate cases.
  void EmptyFolderAndStore(const std::optional<std::string>& bytes) {
    scratch.empty();
    if (bytes) WriteContents(file, *bytes);
  }
  // Sorted because a directory listing has no promised order and the tests pick names by position.
  std::vector<std::wstring> Names() const {
    std::vector<std::wstring> names = NamesIn(folder);
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(HistoryOnWin32, AnAppendAddsWhatWasMadeOfTheFilesEndsAtItsEnd) {
  std::string large;
  // Past three times kFileEndBytes the head and the tail cannot meet, and a middle part belongs to
  // neither. The running numbers 0,1,2, make the text differ from place to place, so ends cut at a
  // wrong offset would not match.
  for (int i = 0; large.size() < 3 * kFileEndBytes; ++i) large += std::to_string(i) + ",";
  struct Case {
    const char* what;
    std::optional<std::string> old;  // nullopt: no file
  };
  const Case cases[] = {
      {"no file", std::nullopt}, {"an empty one", ""}, {"a short one", kStored}, {"a long one", large}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EmptyFolderAndStore(c.old);
    FileEnds seen;
    const FileFault fault = AppendToFile(path, [&](const FileEnds& ends) {
      seen = ends;
      return std::string("added\r\n");
    });
    EXPECT_EQ(fault, FileFault::None);
    // A missing file is expected to look like an empty one to the callback: size 0 and both ends
    // empty.
    const std::string old = c.old.value_or("");
    EXPECT_EQ(ContentsOf(file), old + "added\r\n");
    EXPECT_EQ(seen.size, old.size());
    EXPECT_EQ(seen.head, old.substr(0, kFileEndBytes));
    // The min keeps the offset from wrapping below zero. A file shorter than kFileEndBytes gives
    // offset 0, so its tail is the whole file and equals its head.
    EXPECT_EQ(seen.tail, old.substr(old.size() - std::min(old.size(), kFileEndBytes)));
  }
}

// Another program's handle counts as in another process: the share modes
// are checked per handle.
class OpenHandle {
 public:
  OpenHandle(const fs::path& p, DWORD access, DWORD share)
      : h_(CreateFileW(p.c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr)) {}
  ~OpenHandle() {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }
  // A copy would close the same handle a second time.
  OpenHandle(const OpenHandle&) = delete;
  OpenHandle& operator=(const OpenHandle&) = delete;
  bool holds() const { return h_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE h_;
};

TEST_F(HistoryOnWin32, AnAppendGoesBesideAReaderAndSaysWhyItFailedOtherwiseLeavingTheFileAsItWas) {
  EmptyFolderAndStore(kStored);
  {
    // The viewer shares reading, writing and deleting, so its own share mode gives no ground to
    // refuse the append's open.
    OpenHandle viewer(file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    ASSERT_TRUE(viewer.holds());
    EXPECT_EQ(AppendToFile(path, [](const FileEnds&) { return RowAt(5); }), FileFault::None)
        << "a program that only reads it";
  }
  EXPECT_EQ(ContentsOf(file), kStored + RowAt(5));

  EmptyFolderAndStore(kStored);
  {
    // The inner block limits the holder's lifetime, so the contents are compared only after it is
    // gone.
    HelperProcess holder(L"hold", file.wstring());
    ASSERT_TRUE(holder.started());
    EXPECT_EQ(AppendToFile(path, [](const FileEnds&) { return RowAt(5); }), FileFault::Locked);
  }
  EXPECT_EQ(ContentsOf(file), kStored);

  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(AppendToFile(path, [](const FileEnds&) { return RowAt(5); }), FileFault::NoAccess);
  EXPECT_EQ(ContentsOf(file), kStored);
  SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);

  // The folder above the file does not exist here, which has its own fault, apart from Locked and
  // NoAccess.
  const fs::path nowhere = folder / L"missing" / L"History.csv";
  EXPECT_EQ(AppendToFile(Narrow(nowhere.wstring()), [](const FileEnds&) { return RowAt(5); }),
            FileFault::Missing);
  EXPECT_EQ(Names(), std::vector<std::wstring>{L"History.csv"}) << "nothing made beside it";
}

TEST_F(HistoryOnWin32, AFileAboveTheReadLimitIsNotReadAtAResultAndGoesAsideWholeWhenTheListIsRead) {
  std::string large = kStored;
  while (large.size() < 5 * 1024 * 1024) large += RowAt(1);
  EmptyFolderAndStore(large);
  ProgramOnWin32 program(folder);
  UseHistoryFile(program.app);
  // Keeping a result only appends: the large file grows by one row and stays under its name until
  // the list is read.
  KeepResultIn(program.app, EntryAt(5));
  EXPECT_EQ(ContentsOf(file), large + RowAt(5));

  ListHistoryFile(program.app);
  const std::vector<std::wstring> names = Names();
  ASSERT_EQ(names.size(), 2u);
  // The names are sorted and '2' comes before 'c', so the file set aside is names[0] and the new
  // one names[1].
  EXPECT_EQ(names[1], L"History.csv");
  EXPECT_TRUE(names[0].starts_with(L"History.2") && names[0].ends_with(L".csv")) << Narrow(names[0]);
  EXPECT_EQ(ContentsOf(folder / names[0]), large + RowAt(5)) << "every byte";
  // The new file starts over with the header and this run's result; the older rows are only in the
  // file set aside.
  EXPECT_EQ(ContentsOf(file), kHeader + RowAt(5));
  EXPECT_EQ(program.app.history.entries(), HistoryEntries{EntryAt(5)});
  EXPECT_TRUE(program.services.messages.empty());
}

TEST_F(HistoryOnWin32, OneAnotherProgramHoldsTakesTheWaitingResultsAtTheNextResultThatFindsItFree) {
  EmptyFolderAndStore(kStored);
  ProgramOnWin32 program(folder);
  UseHistoryFile(program.app);
  {
    HelperProcess holder(L"hold", file.wstring());
    ASSERT_TRUE(holder.started());
    // The file is held, so this result cannot be written yet. The next one brings both in, in the
    // order they were made: 09:05 before 09:06.
    KeepResultIn(program.app, EntryAt(5));
  }
  EXPECT_EQ(ContentsOf(file), kStored);
  KeepResultIn(program.app, EntryAt(6));
  EXPECT_EQ(ContentsOf(file), kStored + RowAt(5) + RowAt(6));
  // A held file is waited out without a message, unlike the read-only one in the next test.
  EXPECT_TRUE(program.services.messages.empty());
}

TEST_F(HistoryOnWin32, AReadOnlyOneIsLeftAsItIsAndTheUserIsToldOnceByName) {
  EmptyFolderAndStore(kStored);
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
  ProgramOnWin32 program(folder);
  UseHistoryFile(program.app);
  KeepResultIn(program.app, EntryAt(5));
  KeepResultIn(program.app, EntryAt(6));
  // The third attempt after two results, and still just one message is expected for all of them.
  WriteHistoryFile(program.app);
  EXPECT_EQ(ContentsOf(file), kStored);
  ASSERT_EQ(program.services.messages.size(), 1u);
  EXPECT_NE(program.services.messages[0].find(path), std::string::npos) << program.services.messages[0];
}

}  // namespace
}  // namespace zk::win32
