// Stored files survive what can go wrong while they are read and replaced:
// another process holding them, a read-only file or program folder, a full
// disk, the program ended between writing the temporary file and putting it
// in place, a temporary file left from such an end.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "measure/history_file.h"
#include "notice/notice_log.h"
#include "overlay/kept_measurements/picture_export.h"
#include "platform/codepage932.h"
#include "platform/temporary_file_name.h"
#include "scratch_folder.h"
#include "settings/settings_file.h"
#include "stored_data_fixture.h"

namespace zk::win32 {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOld = "1,80,3,0,5,2,1,1.00,4500,3000,6000,4200,0,1\r\n";
// Longer than the old line, so a torn write could not pass for either.
constexpr const char* kNew = "4,255,5,5,5,6,1,0.985,-2147483648,2147483647,-123456789,987654321,1,1\r\n";
constexpr const char* kReadFailed = "ファイル読み込みに失敗しました。";
constexpr const char* kWriteFailed = "アプリケーションデータを保存できませんでした。";
constexpr const char* kLogUnreadable = "Zelkora InfoLogファイルオープンエラー";

constexpr const char* kOldLog = "古いお知らせです。\r\n\r\n\r\n";
constexpr const char* kAnnouncement = "新しいお知らせです。\r\n";
// The old log with the announcement confirmed, as a ticked close leaves it.
constexpr const char* kNewLog = "古いお知らせです。\r\n\r\n\r\n新しいお知らせです。\r\n\r\n\r\n";

std::string Cp932(const std::string& utf8) { return CodePage932FromUtf8(utf8).value(); }

// The settings as AppData.dat's one line holds them.
std::string SettingsLineOf(const App& app) {
  const Settings& s = app.settings;
  auto n = [](auto v) { return std::to_string(static_cast<long long>(v)); };
  return n(s.unitIndex) + "," + n(s.scaleAlpha) + "," + n(s.pointColour) + "," + n(s.rulerColour) + "," +
         n(s.scaleColour) + "," + n(s.pointWidth) + "," + n(s.rulerShown) + "," +
         app.frmMain.txtHosei.text() + "," + n(s.temp1X) + "," + n(s.temp1Y) + "," + n(s.temp2X) + "," +
         n(s.temp2Y) + "," + n(s.noClipboardCopy) + "," + n(s.hoseiGuideDone) + "\r\n";
}

// The notice window as a start leaves it with a new announcement: the log
// read, the box ticked. Its close writes the log.
void OpenTickedNoticeWindow(App& app, const std::string& log, const std::string& announcement) {
  app.appState.noticeLog = log;
  app.appState.noticeText = announcement;
  // Loaded, not shown: under Wine without a window manager hiding a shown
  // window costs seconds.
  app.frmInfo.load();
  app.frmInfo.Text1.setText(announcement);
  app.frmInfo.Check1.setValue(1);
}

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
       return SettingsLineOf(app);
     },
     kReadFailed, kWriteFailed},
    // The notice window's ticked close writes it, and says nothing when that fails.
    {"InfoLog.txt", Cp932(kOldLog), Cp932(kNewLog),
     [](App& app) { OpenTickedNoticeWindow(app, kOldLog, kAnnouncement); },
     [](App& app) { app.frmInfo.Command1.click(); },
     [](App& app) {
       ReadNoticeLog(app);
       return app.services.codePage932FromUtf8(app.appState.noticeLog).value_or("(not code page 932)");
     },
     kLogUnreadable, std::nullopt},
};

std::vector<std::string> Told(const std::optional<std::string>& message) {
  return message ? std::vector<std::string>{*message} : std::vector<std::string>{};
}

struct StoredDataFaults : ::testing::Test {
  ScratchFolder scratch{L"zelkora 保存"};
  const fs::path folder = scratch.path();

  // Each stored file is tried on its own.
  void EmptyFolder() { scratch.empty(); }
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
      ASSERT_TRUE(holder.started()) << holder.why();
      stored.write(program.app);
    }
    EXPECT_EQ(ContentsOf(file), stored.oldBytes);
    EXPECT_EQ(NamesIn(folder), std::vector<std::wstring>{Widen(stored.name)}) << "no temporary file is left";
    EXPECT_EQ(program.services.messages, Told(stored.writeFailureMessage));
  }
}

TEST_F(StoredDataFaults, AFileAnotherProcessHoldsOpenIsReadUnlessThatProcessSharesNothing) {
  struct Case {
    const wchar_t* mode;
    const char* what;
    bool read;
  };
  const Case cases[] = {
      {L"share", "held for reading, writing and deleting, all shared", true},
      {L"hold", "held without sharing", false},
  };
  for (const StoredFile& stored : kStoredFiles) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(stored.name) + ", " + c.what);
      EmptyFolder();
      const fs::path file = folder / stored.name;
      WriteContents(file, stored.oldBytes);
      ProgramOnWin32 program(folder);
      std::string read;
      {
        HelperProcess holder(c.mode, file.wstring());
        ASSERT_TRUE(holder.started()) << holder.why();
        read = stored.read(program.app);
      }
      if (c.read) {
        EXPECT_EQ(read, stored.oldBytes);
        EXPECT_TRUE(program.services.messages.empty());
      } else {
        EXPECT_EQ(program.services.messages, std::vector<std::string>{stored.readFailureMessage});
      }
    }
  }
}

TEST_F(StoredDataFaults, AReadOnlyFileIsKeptAsItIsAndTheUserIsTold) {
  for (const StoredFile& stored : kStoredFiles) {
    SCOPED_TRACE(stored.name);
    EmptyFolder();
    const fs::path file = folder / stored.name;
    WriteContents(file, stored.oldBytes);
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    ProgramOnWin32 program(folder);
    stored.prepareNew(program.app);

    stored.write(program.app);

    EXPECT_EQ(ContentsOf(file), stored.oldBytes);
    EXPECT_TRUE(GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(NamesIn(folder), std::vector<std::wstring>{Widen(stored.name)});
    EXPECT_EQ(program.services.messages, Told(stored.writeFailureMessage));
  }
}

// The folder comes from test_stored_data_folders.py, which makes it
// read-only for everyone, root included, before it runs this test.
TEST(ReadOnlyProgramFolder, KeepsTheStoredFilesIntactAndTheUserIsTold) {
  const char* given = std::getenv("ZK_READ_ONLY_FOLDER");
  if (!given) GTEST_SKIP() << "run by test_stored_data_folders.py";
  const fs::path folder = std::wstring(Widen(given));
  for (const StoredFile& stored : kStoredFiles) {
    SCOPED_TRACE(stored.name);
    const std::optional<std::string> before = ContentsOf(folder / stored.name);
    ASSERT_TRUE(before) << "the driver stores each file first";
    ProgramOnWin32 program(folder);
    stored.prepareNew(program.app);
    stored.write(program.app);
    EXPECT_EQ(ContentsOf(folder / stored.name), before);
    EXPECT_EQ(program.services.messages, Told(stored.writeFailureMessage));
  }
}

// Writes pages into filler until the disk is full.
bool FillDisk(HANDLE filler) {
  const std::string page(4096, 'f');
  DWORD written = 0;
  while (WriteFile(filler, page.data(), static_cast<DWORD>(page.size()), &written, nullptr) && written > 0) {
  }
  return GetLastError() == ERROR_DISK_FULL;
}

// Cuts the last `room` bytes off the filler again. Wine cannot set the end
// of a file on a full disk, even where it stays.
bool GiveBack(HANDLE filler, LONGLONG room) {
  LARGE_INTEGER size{};
  if (room == 0) return true;
  if (!GetFileSizeEx(filler, &size)) return false;
  size.QuadPart = std::max<LONGLONG>(0, size.QuadPart - room);
  return SetFilePointerEx(filler, size, nullptr, FILE_BEGIN) && SetEndOfFile(filler);
}

void FillDiskLeaving(const fs::path& filler, LONGLONG room) {
  HANDLE file = CreateFileW(filler.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  const bool full = FillDisk(file);
  const bool givenBack = GiveBack(file, room);
  CloseHandle(file);
  EXPECT_TRUE(full);
  EXPECT_TRUE(givenBack);
}

ULONGLONG FreeBytesOn(const fs::path& folder) {
  ULARGE_INTEGER free{};
  return GetDiskFreeSpaceExW(folder.c_str(), &free, nullptr, nullptr) ? free.QuadPart : ~0ull;
}

// The folder comes from test_stored_data_folders.py: it lies on a small
// file system of its own, which this test fills with a file beside the
// folder.
TEST(FullProgramDisk, KeepsTheStoredFilesIntactAndTheUserIsTold) {
  const char* given = std::getenv("ZK_FULL_DISK_FOLDER");
  if (!given) GTEST_SKIP() << "run by test_stored_data_folders.py";
  const fs::path folder = std::wstring(Widen(given));
  const fs::path filler = folder.parent_path() / L"filler";
  // Several pages: room for one page holds a part of it.
  std::string longAnnouncement;
  while (longAnnouncement.size() < 5 * 4096) longAnnouncement += "長いお知らせの一行です。\r\n";
  struct Case {
    const char* what;
    const StoredFile& stored;
    LONGLONG room;
    std::string announcement;  // empty: the stored file's own next version
  };
  const Case cases[] = {
      {"AppData.dat, no room at all", kStoredFiles[0], 0, ""},
      {"InfoLog.txt, no room at all", kStoredFiles[1], 0, ""},
      {"InfoLog.txt, room for a part of a long announcement", kStoredFiles[1], 4096, longAnnouncement},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<std::string> before = ContentsOf(folder / c.stored.name);
    ASSERT_TRUE(before) << "the driver stores each file first";
    ProgramOnWin32 program(folder);
    c.stored.prepareNew(program.app);
    if (!c.announcement.empty()) OpenTickedNoticeWindow(program.app, kOldLog, c.announcement);
    FillDiskLeaving(filler, c.room);
    const std::size_t needed = c.announcement.empty() ? c.stored.newBytes.size()
                                                      : Cp932(kOldLog + c.announcement + "\r\n\r\n").size();
    ASSERT_LT(FreeBytesOn(folder), needed) << "the new version does not fit";

    c.stored.write(program.app);

    EXPECT_EQ(ContentsOf(folder / c.stored.name), before);
    EXPECT_EQ(program.services.messages, Told(c.stored.writeFailureMessage));
    std::vector<std::wstring> names = NamesIn(folder);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"AppData.dat", L"InfoLog.txt"}))
        << "no temporary file is left";
  }
  fs::remove(filler);
}

// History.csv in those folders: the driver stores none in the read-only
// one, and one of exactly a page on the full disk, so that any row added
// needs a page the disk has not got.
void KeepResultsAndQuit(App& app, const std::vector<HistoryEntry>& entries) {
  UseHistoryFile(app);
  for (const HistoryEntry& e : entries) KeepResultIn(app, e);
  WriteHistoryFile(app);
}

const HistoryEntry kResult{"2025-01-31 09:05:00", "X座標", "251.9526 [mm]", "(100, 200) (1100, 200)"};

TEST(ReadOnlyProgramFolderHistory, IsNotMadeAndTheUserIsToldOnceByName) {
  const char* given = std::getenv("ZK_READ_ONLY_FOLDER");
  if (!given) GTEST_SKIP() << "run by test_stored_data_folders.py";
  const fs::path folder = std::wstring(Widen(given));
  ProgramOnWin32 program(folder);
  KeepResultsAndQuit(program.app, {kResult, kResult});
  EXPECT_FALSE(fs::exists(folder / L"History.csv"));
  ASSERT_EQ(program.services.messages.size(), 1u);
  EXPECT_NE(program.services.messages[0].find(Narrow((folder / L"History.csv").wstring())), std::string::npos)
      << program.services.messages[0];
}

TEST(FullProgramDiskHistory, IsLeftAsItWasAndTheUserIsToldOnceByName) {
  const char* given = std::getenv("ZK_FULL_DISK_FOLDER");
  if (!given) GTEST_SKIP() << "run by test_stored_data_folders.py";
  const fs::path folder = std::wstring(Widen(given));
  const fs::path filler = folder.parent_path() / L"filler";
  const fs::path file = folder / L"History.csv";
  const std::optional<std::string> before = ContentsOf(file);
  ASSERT_TRUE(before && before->size() == 4096) << "the driver stores a page of it";
  HistoryEntry longer = kResult;
  longer.points.assign(3 * 4096, 'p');
  struct Case {
    const char* what;
    LONGLONG room;
    HistoryEntry entry;
  };
  const Case cases[] = {
      {"no room at all", 0, kResult},
      {"room for a part of a long row", 4096, longer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramOnWin32 program(folder);
    FillDiskLeaving(filler, c.room);
    KeepResultsAndQuit(program.app, {c.entry});
    EXPECT_EQ(ContentsOf(file), before) << "what was written of it is cut back";
    ASSERT_EQ(program.services.messages.size(), 1u);
    EXPECT_NE(program.services.messages[0].find(Narrow(file.wstring())), std::string::npos)
        << program.services.messages[0];
  }
  fs::remove(filler);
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
  next.read = stored.read(program.app);
  stored.prepareNew(program.app);
  stored.write(program.app);
  next.messages = program.services.messages;
  next.stored = ContentsOf(folder / stored.name);
  next.names = NamesIn(folder);
  return next;
}

// Earlier versions wrote every new version to "<name>.tmp"; this one to a
// name of its own per write.
// A picture handed on in those folders: noise, so that its PNG needs many
// pages, saved as "画像で保存..." writes it once the dialog has given its path.
std::string NoisePng(Win32Backend& backend) {
  Picture noise = Picture::Filled(320, 240, 0);
  std::uint32_t state = 12345;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      state = state * 1664525u + 1013904223u;
      noise.set(x, y, state >> 8);
    }
  EncodedImage png = backend.encodePng(noise.tiles()[0]);
  EXPECT_EQ(png.fault, ImageFault::None);
  return std::move(png.bytes);
}

void ExpectPictureRefused(const ProgramOnWin32& program, const fs::path& target, const char* why) {
  EXPECT_FALSE(fs::exists(target));
  ASSERT_EQ(program.services.messages.size(), 1u);
  const std::string& said = program.services.messages[0];
  EXPECT_EQ(said.rfind("画像を保存できませんでした。", 0), 0u) << said;
  EXPECT_NE(said.find(Narrow(target.wstring())), std::string::npos) << said;
  EXPECT_NE(said.find(why), std::string::npos) << said;
}

TEST(ReadOnlyProgramFolderPicture, IsNotWrittenAndTheUserIsToldWhy) {
  const char* given = std::getenv("ZK_READ_ONLY_FOLDER");
  if (!given) GTEST_SKIP() << "run by test_stored_data_folders.py";
  const fs::path folder = std::wstring(Widen(given));
  ProgramOnWin32 program(folder);
  const fs::path target = folder / L"Zelkora-20250131-090500.png";
  EXPECT_FALSE(WritePictureFile(program.app, Narrow(target.wstring()), NoisePng(program.backend)));
  ExpectPictureRefused(program, target, "権限");
}

TEST(FullProgramDiskPicture, LeavesNoPartOfTheFileAndTheUserIsToldWhy) {
  const char* given = std::getenv("ZK_FULL_DISK_FOLDER");
  if (!given) GTEST_SKIP() << "run by test_stored_data_folders.py";
  const fs::path folder = std::wstring(Widen(given));
  const fs::path filler = folder.parent_path() / L"filler";
  ProgramOnWin32 program(folder);
  const std::string png = NoisePng(program.backend);
  FillDiskLeaving(filler, 16 * 4096);
  ASSERT_LT(FreeBytesOn(folder), png.size()) << "the picture does not fit";
  const fs::path target = folder / L"Zelkora-20250131-090500.png";
  EXPECT_FALSE(WritePictureFile(program.app, Narrow(target.wstring()), png));
  ExpectPictureRefused(program, target, "空き容量");
  std::vector<std::wstring> names = NamesIn(folder);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::wstring>{L"AppData.dat", L"InfoLog.txt"}))
      << "no temporary file is left";
  fs::remove(filler);
}

TEST_F(StoredDataFaults, AStrayTemporaryFileIsNeverTakenForTheStoredFile) {
  enum class Left { Whole, Half, Nothing };
  const std::pair<const char*, Left> cases[] = {
      {"the new version written whole", Left::Whole},
      {"half of the new version", Left::Half},
      {"nothing yet", Left::Nothing},
  };
  for (const StoredFile& stored : kStoredFiles) {
    const std::string strays[] = {std::string(stored.name) + ".tmp",
                                  TemporaryFileName(stored.name, 0x0123456789abcdefull)};
    for (const std::string& stray : strays) {
      for (const auto& [what, left] : cases) {
        SCOPED_TRACE(stray + ": " + what);
        EmptyFolder();
        const fs::path file = folder / stored.name;
        WriteContents(file, stored.oldBytes);
        const std::size_t size = left == Left::Whole  ? stored.newBytes.size()
                                 : left == Left::Half ? stored.newBytes.size() / 2
                                                      : 0;
        WriteContents(folder / Widen(stray), stored.newBytes.substr(0, size));

        const NextStart next = StartAndStoreAnew(folder, stored);

        EXPECT_EQ(next.read, stored.oldBytes) << "the old file is read";
        EXPECT_TRUE(next.messages.empty());
        EXPECT_EQ(next.stored, stored.newBytes);
        EXPECT_EQ(next.names, std::vector<std::wstring>{Widen(stored.name)}) << "the stray file is gone";
      }
    }
  }
}

std::wstring Hex(const std::string& bytes) {
  static constexpr wchar_t kDigits[] = L"0123456789abcdef";
  std::wstring hex;
  for (unsigned char b : bytes) hex += {kDigits[b >> 4], kDigits[b & 15]};
  return hex;
}

// The writer replaces the file with the new and the old version by turns,
// as the program does, and is ended after another number of whole replaces
// each time: every other time at once, wherever it is in the next replace
// then, and otherwise as soon as a name in the folder changes (its next
// temporary file, mostly), until enough ends came between its temporary
// file and the replace (the temporary file is left) and enough after a
// replace (the new version is in place). The test waits on the writer's
// own signals and on the folder, never on a time: a slow disk or a busy
// processor only makes each replace take longer.
TEST_F(StoredDataFaults, AProgramEndedWhileReplacingLeavesTheOldOrTheNewFileNeverAMix) {
  constexpr int kEndsWanted = 3;
  constexpr int kMostEnds = 400;
  constexpr int kMostWholeReplaces = 8;
  for (const StoredFile& stored : kStoredFiles) {
    EmptyFolder();
    const fs::path file = folder / stored.name;
    int ends = 0;
    int tempLeft = 0;
    int newLeft = 0;
    while ((tempLeft < kEndsWanted || newLeft < kEndsWanted) && ends < kMostEnds) {
      SCOPED_TRACE(std::string(stored.name) + ": end " + std::to_string(ends));
      WriteContents(file, stored.oldBytes);
      {
        const std::wstring replacedName = HelperProcess::UniqueObjectName(L"replaced");
        HANDLE replaced = CreateSemaphoreW(nullptr, 0, LONG_MAX, replacedName.c_str());
        ASSERT_TRUE(replaced);
        HelperProcess writer(L"rewrite", file.wstring(),
                             {Hex(stored.newBytes), Hex(stored.oldBytes), replacedName});
        bool underWay = writer.started();
        for (int n = 0; underWay && n < (ends / 2) % kMostWholeReplaces; ++n)
          underWay = writer.waitFor(replaced);
        if (underWay && ends % 2 == 1) {
          HANDLE change = FindFirstChangeNotificationW(folder.c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME);
          underWay = change != INVALID_HANDLE_VALUE && writer.waitFor(change);
          if (change != INVALID_HANDLE_VALUE) FindCloseChangeNotification(change);
        }
        writer.end();
        CloseHandle(replaced);
        ASSERT_TRUE(underWay) << (writer.why().empty() ? "no change notification on the folder"
                                                       : writer.why());
      }
      ++ends;
      const std::optional<std::string> left = ContentsOf(file);
      ASSERT_TRUE(left == stored.oldBytes || left == stored.newBytes) << (left ? *left : "(no file)");
      if (left == stored.newBytes) ++newLeft;
      int temporaries = 0;
      for (const std::wstring& name : NamesIn(folder))
        if (IsTemporaryFileNameOf(Narrow(name), stored.name)) ++temporaries;
      EXPECT_LE(temporaries, 1) << "one write at a time";
      tempLeft += temporaries;

      const NextStart next = StartAndStoreAnew(folder, stored);
      EXPECT_EQ(next.read, *left);
      EXPECT_TRUE(next.messages.empty());
      EXPECT_EQ(next.stored, stored.newBytes);
      EXPECT_EQ(next.names, std::vector<std::wstring>{Widen(stored.name)}) << "a left temporary file is gone";
    }
    EXPECT_GE(tempLeft, kEndsWanted) << "ends between the temporary file and the replace, of " << ends;
    EXPECT_GE(newLeft, kEndsWanted) << "ends after a replace, of " << ends;
    RecordProperty(std::string("ends_") + stored.name, ends);
    RecordProperty(std::string("ended_with_a_temporary_file_") + stored.name, tempLeft);
    std::printf("%d of %d ends left a temporary file beside %s, %d the new version\n", tempLeft, ends,
                stored.name, newLeft);
  }
}

}  // namespace
}  // namespace zk::win32
