// History.csv beside the exe: each result on it as it is shown, the list
// read from it when first wanted, and nothing of it lost when it is large,
// damaged, held by another program or cannot be written at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app_shell_fixture.h"
#include "measure/history.h"
#include "platform/codepage932.h"
#include "program/markers.h"

namespace zk {
namespace {

// Starts with the three bytes of the UTF-8 byte order mark, which a new file gets together with
// the header.
const std::string kCsvHeader = "\xEF\xBB\xBF時刻,種類,値,点\r\n";
// Dated before the day the tests run on, so an old row can be told from one measured in the test.
// The points hold commas and are therefore quoted.
const std::string kStoredRow = "2024-12-24 10:00:00,角度,45 [度],\"(0, 0) (10, 10)\"\r\n";
const std::string kStored = kCsvHeader + kStoredRow;
// Code page 932, as a Japanese spreadsheet saves the file as plain CSV:
// "時刻,種類,値,点" and "2024-12-24 10:00:00,角度,45 [度],"(0, 0) (10, 10)"".
const std::string kCp932Header = "\x8E\x9E\x8D\x8F,\x8E\xED\x97\xDE,\x92\x6C,\x93\x5F";
// Has no line end, so that each case can add its own.
const std::string kCp932Row = "2024-12-24 10:00:00,\x8Ap\x93x,45 [\x93x],\"(0, 0) (10, 10)\"";
// Kept at 09:05 (before anything was measured) and at 09:06 (after one result).
const std::string kKeptName = "History.20250131-090500.csv";
// measure() moves the clock on by a minute, so a list first read after one result sets the file
// aside at 09:06 instead of 09:05.
const std::string kKeptLaterName = "History.20250131-090600.csv";
// Names the 09:06 copy, so it fits only the tests that measure once before they open the list.
const std::string kKeptBalloon =
    "計測履歴 History.csv の読めない行を History.20250131-090600.csv に残しました。";
// A file above the read limit gets its own wording, though the copy is named in the same way.
const std::string kTooLargeBalloon =
    "計測履歴 History.csv は大きすぎて読み込めないため、History.20250131-090600.csv に残しました。";

// The row of the X distance that measure() takes at 09:<minute>:00.
std::string Row(int minute, const std::string& lineEnd = "\r\n") {
  // The minute is put behind a fixed 0, so it must be a single digit. The value and the points
  // follow from measure(): 16500 - 1500 = 15000 twips are 251.9526 mm, and 1500 / 15 = 100 and
  // 16500 / 15 = 1100 pixels.
  return "2025-01-31 09:0" + std::to_string(minute) + ":00,X座標,251.9526 [mm],\"(100, 200) (1100, 200)\"" +
         lineEnd;
}

// Adds the handling of History.csv to the program shell. A test first stores the file it wants to
// be found, then calls start(), measure(), listed() and quit() as needed, and compares the bytes
// on the disk between the steps.
class HistoryFile : public AppShell {
 protected:
  // The separator is a backslash everywhere. Where that is no separator, it becomes part of the
  // file name, which keptFiles() allows for.
  std::string pathOf(const std::string& name) const { return backend.folder + "\\" + name; }
  std::string historyFile() const { return pathOf("History.csv"); }
  // Replaces the whole file. Binary mode keeps CR and LF as given, and the temporary stream closes
  // at the end of the statement, so the bytes are on the disk before the program looks at them.
  void store(const std::string& bytes, const std::string& name = "History.csv") {
    std::ofstream(Utf8Path(pathOf(name)), std::ios::binary) << bytes;
  }
  // nullopt means that the file cannot be opened, an empty string that it is there without
  // content; the tests tell the two apart.
  std::optional<std::string> stored(const std::string& name = "History.csv") const {
    std::ifstream in(Utf8Path(pathOf(name)), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Settings and clock are in place before the program starts. The first result is then taken at
  // 09:05, which is why the expected rows begin with Row(5).
  void start() {
    storeSettings("1,80,0,0,0,1,0,1.00,0,0,0,0,0,1");
    backend.now = {2025, 1, 31, 9, 5, 0};
    StartProgram(app);
  }
  // An X distance 1000 pixels long in mm; the clock then moves on a minute.
  void measure() {
    // The expected 251.9526 mm holds for a neutral calibration, so the box is set before the
    // overlay opens.
    app.frmMain.txtHosei.setText("1.00");
    app.frmMnu.mnuScaleStartUp.click();
    PlaceMarker(app.frmScale, 0, 1500, 3000);
    PlaceMarker(app.frmScale, 1, 16500, 3000);
    app.frmMnu.mnuDistanceX.click();
    app.frmMnu.mnuClose.click();
    // Gives the next result a time of its own, so rows can be checked for order and for
    // duplicates.
    ++backend.now.minute;
  }
  // The history window's rows as "time|value".
  std::vector<std::string> listed() {
    app.frmMnu.mnuHistory2.click();
    std::vector<std::string> rows;
    for (const ui::ListRow& r : app.frmHistory.lvwHistory.rows()) rows.push_back(r[0] + "|" + r[2]);
    return rows;
  }
  // Replaces the prepared answers with the one Yes that the quit question needs.
  void quit() {
    backend.answers = {kAnswerYes};
    app.frmMain.unload(ui::CloseReason::Code);
  }
  // What the user was told of History.csv.
  std::vector<std::string> toldOfTheFile() const {
    std::vector<std::string> told;
    for (const auto& m : backend.messages)
      if (m.text.find("History.csv") != std::string::npos) told.push_back(m.text);
    return told;
  }
  // The kept copies in the program folder (elsewhere than on Windows, files
  // of the temporary directory named "zelkora\History...").
  std::vector<std::string> keptFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.path)) {
      std::string name = Utf8String(entry.path().filename());
      // Cuts off what stands before the last backslash. Without a backslash rfind gives npos, and
      // npos + 1 wraps to 0, so the whole name stays.
      name = name.substr(name.rfind('\\') + 1);
      if (name.starts_with("History.") && name != "History.csv") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<std::string> balloonTexts() const {
    std::vector<std::string> texts;
    for (const auto& b : backend.balloons) texts.push_back(b.text);
    return texts;
  }
};

// A file as found at the start, and the exact bytes that one result must put behind it.
struct AppendCase {
  const char* what;
  std::optional<std::string> stored;  // nullopt: no file
  // Can begin with more than the row: the header for a new or empty file, a line break for an
  // unfinished line, or a closing quote and a line break for an open quoted field.
  std::string added;                  // what the result adds to it
};

void PrintTo(const AppendCase& c, std::ostream* os) { *os << c.what; }

// The fixture is already a test class, so the parameter comes in through WithParamInterface
// instead of TestWithParam.
class HistoryAppend : public HistoryFile, public ::testing::WithParamInterface<AppendCase> {};

// Checks the bytes twice, after the result and after the quit. The first check shows that nothing
// waits for the quit, the second that the quit does not write the row again.
TEST_P(HistoryAppend, EachResultIsOnTheFileWhenItIsShownInTheFilesOwnEncodingAndLineEnds) {
  const AppendCase& c = GetParam();
  if (c.stored) store(*c.stored);
  start();
  measure();
  const std::string before = c.stored.value_or("");
  EXPECT_EQ(stored(), before + c.added) << "on the disk before any quit";
  const HistoryCsvRead read = ReadHistoryCsv(stored().value());
  // This holds even for the row cut inside its points: the added quote closes the field, and "(0,
  // 0) (1" then reads as an ordinary fourth field.
  EXPECT_EQ(read.unreadable, 0u);
  ASSERT_FALSE(read.entries.empty());
  EXPECT_EQ(read.entries.back(),
            (HistoryEntry{"2025-01-31 09:05:00", "X座標", "251.9526 [mm]", "(100, 200) (1100, 200)"}));
  quit();
  EXPECT_EQ(stored(), before + c.added) << "the quit has nothing left to write";
  EXPECT_TRUE(keptFiles().empty());
}

// The rows differ in encoding, line end and the state of the last line. The old bytes are expected
// unchanged in front of the addition, so the program may not convert a file to its own format.
INSTANTIATE_TEST_SUITE_P(
    Table, HistoryAppend,
    ::testing::Values(
        AppendCase{"no file yet", std::nullopt, kCsvHeader + Row(5)},
        AppendCase{"an empty file", "", kCsvHeader + Row(5)},
        AppendCase{"the program's own", kStored, Row(5)},
        AppendCase{"a spreadsheet's UTF-8 without the mark, LF rows",
                   "時刻,種類,値,点\n2024-12-24 10:00:00,角度,45 [度],\"(0, 0) (10, 10)\"\n", Row(5, "\n")},
        AppendCase{"a spreadsheet's code page 932, CR LF rows", kCp932Header + "\r\n" + kCp932Row + "\r\n",
                   CodePage932FromUtf8(Row(5)).value()},
        AppendCase{"code page 932 without the header, CR rows", kCp932Row + "\r",
                   CodePage932FromUtf8(Row(5, "\r")).value()},
        AppendCase{"a last line without its line break",
                   kCsvHeader + kStoredRow.substr(0, kStoredRow.size() - 2), "\r\n" + Row(5)},
        AppendCase{"a last line cut inside its quoted points",
                   kCsvHeader + "2024-12-24 10:00:00,角度,45 [度],\"(0, 0) (1", "\"\r\n" + Row(5)}));

// What was measured before the list was first read, while the notice was
// fetched among other times, is neither read over nor listed twice.
TEST_F(HistoryFile, TheListHoldsTheFilesRowsAndThenWhatThisRunHasNotWrittenYetEachOnce) {
  store(kStored);
  start();
  measure();
  EXPECT_EQ(stored(), kStored + Row(5));
  // Held during the second result only, which leaves that row waiting in memory.
  backend.lockedFiles.insert(historyFile());
  measure();
  backend.lockedFiles.clear();
  EXPECT_EQ(listed(),
            (std::vector<std::string>{"2024-12-24 10:00:00|45 [度]", "2025-01-31 09:05:00|251.9526 [mm]",
                                      "2025-01-31 09:06:00|251.9526 [mm]"}));
  quit();
  // The waiting row reaches the file by the end of the quit, and the one already there is not
  // repeated.
  EXPECT_EQ(stored(), kStored + Row(5) + Row(6));
}

// Takes a file of over 5 MiB through start, result, list and quit. Only opening the list may read
// it, so its size must not matter before that.
TEST_F(HistoryFile, ALargeOneCostsTheStartNothingAndGoesAsideWhenTheListIsRead) {
  std::string large = kCsvHeader;
  while (large.size() < 5 * 1024 * 1024) large += kStoredRow;
  store(large);
  start();
  EXPECT_TRUE(backend.trayIconPresent) << "the start went on";
  measure();
  EXPECT_EQ(std::count(backend.filesRead.begin(), backend.filesRead.end(), historyFile()), 0)
      << "neither the start nor a result reads it";
  // The row was added behind the old bytes without reading them through the services, hence
  // exactly one row more.
  EXPECT_EQ(stored().value().size(), large.size() + Row(5).size());
  EXPECT_TRUE(keptFiles().empty());

  // Read through the services' read, whose limit it is above.
  EXPECT_EQ(listed(), std::vector<std::string>{"2025-01-31 09:05:00|251.9526 [mm]"});
  EXPECT_EQ(keptFiles(), std::vector<std::string>{kKeptLaterName});
  // The copy was made after the append, so it holds Row(5) too, and the new file holds that row as
  // well.
  EXPECT_EQ(stored(kKeptLaterName), large + Row(5)) << "every byte";
  EXPECT_EQ(balloonTexts(), std::vector<std::string>{kTooLargeBalloon});
  EXPECT_EQ(stored(), kCsvHeader + Row(5)) << "a new file with what the list holds";
  measure();
  quit();
  // Later results go to the new file and leave the copy alone.
  EXPECT_EQ(stored(), kCsvHeader + Row(5) + Row(6));
  EXPECT_EQ(balloonTexts().size(), 1u) << "said once";
  EXPECT_TRUE(toldOfTheFile().empty());
}

// A file with at least one line that does not read, and what the list should still take from it.
struct DamagedCase {
  const char* what;
  std::string stored;
  std::vector<std::string> readable;  // "time|value" of what reads of it
  // Selects the encoding expected for Row(5). The old file goes on in its own encoding even when
  // one of its lines is damaged.
  bool codePage932 = false;           // the rows added to it are
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.what; }

class DamagedHistory : public HistoryFile, public ::testing::WithParamInterface<DamagedCase> {};

// The damage is found only when the list is read. Until then a result is simply appended;
// afterwards the old bytes are in the copy, and History.csv is written anew from the rows that
// could be read and this run's result.
TEST_P(DamagedHistory, GoesAsideWhole_ANewFileHoldsWhatWasReadAndTheUserIsToldOnce) {
  const DamagedCase& c = GetParam();
  store(c.stored);
  start();
  measure();
  const std::string appended = c.stored + (c.codePage932 ? CodePage932FromUtf8(Row(5)).value() : Row(5));
  EXPECT_EQ(stored(), appended) << "appending keeps every byte";
  EXPECT_TRUE(keptFiles().empty());

  // File rows come first and this run's result last, the order in which the window lists them.
  std::vector<std::string> expected = c.readable;
  expected.push_back("2025-01-31 09:05:00|251.9526 [mm]");
  EXPECT_EQ(listed(), expected);
  EXPECT_EQ(keptFiles(), std::vector<std::string>{kKeptLaterName});
  EXPECT_EQ(stored(kKeptLaterName), appended) << "byte for byte";
  EXPECT_EQ(balloonTexts(), std::vector<std::string>{kKeptBalloon});
  // The new file must be free of unreadable rows, or the next reading would set it aside again.
  const HistoryCsvRead again = ReadHistoryCsv(stored().value());
  EXPECT_EQ(again.entries.size(), expected.size());
  EXPECT_EQ(again.unreadable, 0u);

  measure();
  quit();
  // Only the end is compared, as the rows before it were checked above. The second result has to
  // land in the new file, not in the copy.
  EXPECT_EQ(stored().value().substr(stored().value().size() - Row(6).size()), Row(6));
  EXPECT_EQ(stored(kKeptLaterName), appended);
  EXPECT_EQ(balloonTexts().size(), 1u) << "said once";
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedHistory,
                         ::testing::Values(DamagedCase{"a row cut short",
                                                       kStored + "2024-12-24 10:01:00,角度\r\n",
                                                       {"2024-12-24 10:00:00|45 [度]"}},
                                           DamagedCase{"a row in neither encoding",
                                                       kStored + "2024-12-24 10:01:00,角度,1 \xFF,p\r\n",
                                                       {"2024-12-24 10:00:00|45 [度]"}},
                                           DamagedCase{"a byte code page 932 lacks",
                                                       kCp932Header + "\r\nt,\x8Ap\x93x,1 \x85\x40,p\r\n" +
                                                           kCp932Row + "\r\n",
                                                       {"2024-12-24 10:00:00|45 [度]"},
                                                       true},
                                           DamagedCase{"no history at all", "odd bytes\r\n", {}}));

// Joins two conditions: the name for the copy is already taken, and there is no tray icon to show
// a balloon at when the file goes aside.
TEST_F(HistoryFile, AKeptCopyTakesAFreeNameAndIsToldWhenTheTrayIconIsBack) {
  const std::string undecodable = kCsvHeader + "2024-12-24 10:01:00,角度,1 \x85\x40,p\r\n";
  store(undecodable);
  // Occupies the name that a copy made at 09:05 would get, so the program has to move on to the
  // one ending in -2.
  store("earlier", kKeptName);
  start();
  app.frmMain.onTrayMessage(513, 0);  // the main window out of the tray, its icon gone
  listed();
  // The notice waits while the icon is gone and appears once minimizing brings the icon back.
  EXPECT_TRUE(backend.balloons.empty());
  app.frmMain.setWindowState(ui::WindowState::Minimized);
  EXPECT_EQ(balloonTexts(),
            std::vector<std::string>{
                "計測履歴 History.csv の読めない行を History.20250131-090500-2.csv に残しました。"});
  EXPECT_EQ(stored(kKeptName), "earlier");
  EXPECT_EQ(stored("History.20250131-090500-2.csv"), undecodable);
  // No row could be read and nothing was measured, so only the header is left to write.
  EXPECT_EQ(stored(), kCsvHeader);
}

// A spreadsheet locks the file while it shows it.
TEST_F(HistoryFile, OneAnotherProgramHoldsTakesTheWaitingResultsAtTheNextResultOrAtTheQuit) {
  for (bool freedAtAResult : {true, false}) {
    SCOPED_TRACE(freedAtAResult ? "freed before the next result" : "freed before the quit");
    // A second program in the same folder; store() then puts the file back to its first state for
    // this pass.
    NextRun run(backend.folder);
    store(kStored);
    run.backend.now = {2025, 1, 31, 9, 5, 0};
    storeSettings("1,80,0,0,0,1,0,1.00,0,0,0,0,0,1");
    StartProgram(run.app);
    App& a = run.app;
    // The same steps as measure(), which works on the fixture's own program and cannot serve this
    // one.
    auto measureIn = [&] {
      a.frmMain.txtHosei.setText("1.00");
      a.frmMnu.mnuScaleStartUp.click();
      PlaceMarker(a.frmScale, 0, 1500, 3000);
      PlaceMarker(a.frmScale, 1, 16500, 3000);
      a.frmMnu.mnuDistanceX.click();
      a.frmMnu.mnuClose.click();
      ++run.backend.now.minute;
    };
    run.backend.lockedFiles.insert(historyFile());
    measureIn();
    EXPECT_EQ(stored(), kStored);
    run.backend.lockedFiles.clear();
    if (freedAtAResult) {
      measureIn();
      // The waiting row is written ahead of the new one, so the file stays in order of time.
      EXPECT_EQ(stored(), kStored + Row(5) + Row(6)) << "in the order measured";
    }
    run.backend.answers = {kAnswerYes};
    a.frmMain.unload(ui::CloseReason::Code);
    EXPECT_EQ(stored(), kStored + Row(5) + (freedAtAResult ? Row(6) : ""));
    EXPECT_EQ(run.backend.messages.size(), 1u) << "the quit question alone";
  }
}

// The last chance to write is after the user has closed the message. Freeing the file while the
// message shows stands for closing the spreadsheet before pressing OK.
TEST_F(HistoryFile, StillHeldAtTheQuitTheUserIsToldByNameAndItIsTriedAgainAfterTheOk) {
  for (bool freedMeanwhile : {true, false}) {
    SCOPED_TRACE(freedMeanwhile ? "freed while the message shows" : "still held");
    NextRun run(backend.folder);
    store(kStored);
    storeSettings("1,80,0,0,0,1,0,1.00,0,0,0,0,0,1");
    StartProgram(run.app);
    run.app.frmMain.txtHosei.setText("1.00");
    run.app.frmMnu.mnuScaleStartUp.click();
    PlaceMarker(run.app.frmScale, 0, 1500, 3000);
    PlaceMarker(run.app.frmScale, 1, 16500, 3000);
    run.backend.lockedFiles.insert(historyFile());
    run.app.frmMnu.mnuDistanceX.click();
    run.app.frmMnu.mnuClose.click();
    std::vector<std::string> told;
    // Called for each message while it shows; the quit question passes through here as well and is
    // filtered out by the file's name.
    run.backend.whileMessageShown = [&](const std::string& text) {
      if (text.find("History.csv") == std::string::npos) return;
      told.push_back(text);
      if (freedMeanwhile) run.backend.lockedFiles.clear();
    };
    run.backend.answers = {kAnswerYes};
    run.app.frmMain.unload(ui::CloseReason::Code);
    // Exactly one message in both passes: if the second attempt fails too, the program ends
    // without asking again.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(historyFile()), std::string::npos) << told[0];
    EXPECT_EQ(stored(), freedMeanwhile ? kStored + Row(5) : kStored);
  }
}

struct UnwritableCase {
  const char* what;
  // Makes the file unwritable. It runs after the start and before the first result, so that result
  // is the first to fail.
  std::function<void(HeadlessBackend&, const std::filesystem::path&)> bar;
};

void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.what; }

class UnwritableHistory : public HistoryFile, public ::testing::WithParamInterface<UnwritableCase> {};

// Unlike a file held by another program, which is kept quiet until the quit, these failures are
// told at the first result. Two results and a quit must still give one message, and the rows must
// remain in the window because the file never gets them.
TEST_P(UnwritableHistory, TheUserIsToldOnceByNameAndTheResultsStayInTheWindow) {
  store(kStored);
  start();
  GetParam().bar(backend, Utf8Path(historyFile()));
  measure();
  measure();
  EXPECT_EQ(stored(), kStored) << "left as it was";
  const std::vector<std::string> told = toldOfTheFile();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find(historyFile()), std::string::npos) << told[0];
  // The message has to name the menu item by which the user can still save the results elsewhere.
  EXPECT_NE(told[0].find("「CSVで保存...」"), std::string::npos) << told[0];
  EXPECT_EQ(listed(),
            (std::vector<std::string>{"2024-12-24 10:00:00|45 [度]", "2025-01-31 09:05:00|251.9526 [mm]",
                                      "2025-01-31 09:06:00|251.9526 [mm]"}));
  quit();
  EXPECT_EQ(toldOfTheFile().size(), 1u) << "told once";
  EXPECT_EQ(stored(), kStored);
  EXPECT_TRUE(keptFiles().empty());
}

// Each entry blocks writing in another way but leaves reading possible, so the old row still
// appears in the list. The disk case leaves 10 bytes, fewer than one row needs.
INSTANTIATE_TEST_SUITE_P(
    Table, UnwritableHistory,
    ::testing::Values(UnwritableCase{"a read-only file",
                                     [](HeadlessBackend&, const std::filesystem::path& file) {
                                       std::filesystem::permissions(file, std::filesystem::perms::owner_read);
                                     }},
                      UnwritableCase{
                          "a read-only folder",
                          [](HeadlessBackend& b, const std::filesystem::path&) { b.failFileWrites = true; }},
                      UnwritableCase{"a full disk", [](HeadlessBackend& b, const std::filesystem::path&) {
                                       b.diskSpace = 10;
                                     }}));

// The window reads the file and takes in the waiting results while the failed result is still
// being handled. That result must not be added again once the message closes.
TEST_F(HistoryFile, AResultIsListedOnceWhenTheWindowOpensWhileItsFailureIsSaid) {
  store(kStored);
  start();
  backend.failFileWrites = true;
  backend.whileMessageShown = [&](const std::string& text) {
    if (text.find("History.csv") != std::string::npos) app.frmMnu.mnuHistory2.click();
  };
  measure();
  ASSERT_EQ(toldOfTheFile().size(), 1u);
  // The stored row and the new one; 3 would mean the result was listed twice.
  EXPECT_EQ(app.frmHistory.lvwHistory.rowCount(), 2);
}

// With room for all but the last byte of the row, a part of it could be left behind. The file must
// return to its old length, or the next row would follow a broken one.
TEST_F(HistoryFile, ARowCutBackOnAFullDiskLeavesTheFileAsItWas) {
  store(kStored);
  start();
  backend.diskSpace = Row(5).size() - 1;
  measure();
  EXPECT_EQ(stored(), kStored);
  backend.diskSpace.reset();
  measure();
  EXPECT_EQ(stored(), kStored + Row(5) + Row(6)) << "the waiting row went with the next";
}

// What the file holds before the list is cleared, and what is expected to be left of it in a copy.
struct ClearingCase {
  const char* what;
  std::string stored;
  bool held;  // by another program until the next result
  std::optional<std::string> kept;
};

void PrintTo(const ClearingCase& c, std::ostream* os) { *os << c.what; }

class HistoryClearing : public HistoryFile, public ::testing::WithParamInterface<ClearingCase> {};

// Clearing must replace the file and not only empty the window. If the file is held, the
// replacement waits for the next result, and the old rows must not come back with it.
TEST_P(HistoryClearing, ReplacesTheFileWholeAsSoonAsItIsFree) {
  const ClearingCase& c = GetParam();
  store(c.stored);
  start();
  // Reads the file before clearing. Nothing has been measured yet, so the file with a broken line
  // goes aside under the 09:05 name.
  listed();
  if (c.held) backend.lockedFiles.insert(historyFile());
  // Answers the question asked before the list is cleared.
  backend.answers = {kAnswerYes};
  app.frmHistory.cmdClear.click();
  EXPECT_EQ(app.frmHistory.lvwHistory.rowCount(), 0);
  if (c.held) {
    EXPECT_EQ(stored(), c.stored);
    backend.lockedFiles.clear();
    measure();
    // The old row is gone and the new result is there: the waiting replacement takes in what was
    // measured since.
    EXPECT_EQ(stored(), kCsvHeader + Row(5));
  } else {
    EXPECT_EQ(stored(), kCsvHeader);
  }
  quit();
  EXPECT_EQ(stored(), c.held ? kCsvHeader + Row(5) : kCsvHeader);
  EXPECT_EQ(c.kept ? stored(kKeptName) : std::nullopt, c.kept);
  EXPECT_TRUE(toldOfTheFile().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, HistoryClearing,
    ::testing::Values(ClearingCase{"the program's own", kStored, false, std::nullopt},
                      ClearingCase{"held by another program", kStored, true, std::nullopt},
                      ClearingCase{"with a line it cannot read", kStored + "broken,row\r\n", false,
                                   kStored + "broken,row\r\n"}));

// The limit applies to the list and not to the file. Of the rows numbered 0 to 1004 the first five
// drop out of the list, while the file keeps all 1005.
TEST_F(HistoryFile, TheListKeepsTheLastThousand) {
  std::string bytes = kCsvHeader;
  for (int i = 0; i < 1005; ++i)
    bytes += "2024-12-24 10:00:00,半径," + std::to_string(i) + " [mm],\"(0, 0)\"\r\n";
  store(bytes);
  start();
  const std::vector<std::string> rows = listed();
  ASSERT_EQ(rows.size(), 1000u);
  EXPECT_EQ(rows.front(), "2024-12-24 10:00:00|5 [mm]");
  EXPECT_EQ(rows.back(), "2024-12-24 10:00:00|1004 [mm]");
  quit();
  EXPECT_EQ(stored(), bytes) << "reading changes nothing";
}

// Without a result the program has no cause to touch the file: a missing one stays missing, and
// one with unreadable content is neither set aside nor replaced, even when the session ends.
TEST_F(HistoryFile, IsNeitherMadeNorRewrittenWhenNothingWasMeasured) {
  start();
  quit();
  EXPECT_EQ(stored(), std::nullopt);

  NextRun next(backend.folder);
  store("odd bytes, kept as they are");
  StartProgram(next.app);
  next.app.frmMain.unload(ui::CloseReason::SessionEnding);
  EXPECT_EQ(stored(), "odd bytes, kept as they are");
}

}  // namespace
}  // namespace zk
