#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "notice/notice_settings.h"
#include "notice_fixture.h"

namespace zk {
namespace {

constexpr const char* kSettings = "1,80,0,0,0,1,0,1.00,0,0,0,0,0,1";
const std::string kAnnouncement = "新しい版が出ました。\r\n";
// "<html>Zelkoraお知らせ：新しい版が出ました。<BR><BR>以上</html>"
const std::string kPage = "<html>" + kAnnouncementMarkerCp932 +
                          "\x90\x56\x82\xB5\x82\xA2\x94\xC5\x82\xAA\x8F\x6F\x82\xDC\x82\xB5\x82\xBD\x81\x42"
                          "<BR><BR>\x88\xC8\x8F\xE3</html>";
// The same announcement in code page 932 as the log holds it.
const std::string kAnnouncementCp932 =
    "\x90\x56\x82\xB5\x82\xA2\x94\xC5\x82\xAA\x8F\x6F\x82\xDC\x82\xB5\x82\xBD\x81\x42\r\n";
const std::string kOldLog = "\x8C\xC3\x82\xA2\r\n\r\n\r\n";  // "古い"
const std::string kOldAnnouncementLog =
    "\x8C\xC3\x82\xA2\x82\xA8\x92\x6D\x82\xE7\x82\xB9\r\n\r\n\r\n";  // "古いお知らせ"

struct OpenCase {
  const char* what;
  std::optional<std::string> log;  // InfoLog.txt's bytes; nullopt: no file
  std::string page;                // as served, Shift_JIS
  bool opens;
  std::string shown;
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.what; }

class NoticeWindowOpening : public NoticeShell, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(NoticeWindowOpening, OpensOnAnAnnouncementTheLogDoesNotHold) {
  const OpenCase& c = GetParam();
  storeSettings(kSettings);
  if (c.log) storeLog(*c.log);
  servePage(c.page);
  StartProgram(app);

  ASSERT_EQ(app.frmInfo.loaded(), c.opens);
  if (!c.opens) return;
  EXPECT_TRUE(app.frmInfo.visible());
  EXPECT_EQ(app.frmInfo.Text1.text(), c.shown);
  EXPECT_FALSE(app.frmLogo.loaded()) << "the notice window closes the splash";
  EXPECT_GE(backend.record(app.frmInfo).topmostCalls, 1);
  EXPECT_EQ(app.frmInfo.left(), 1920 * 15 / 2 - 10590 / 2);
  EXPECT_TRUE(app.frmMain.loaded()) << "the start-up goes on";
}

INSTANTIATE_TEST_SUITE_P(
    Logs, NoticeWindowOpening,
    ::testing::Values(
        OpenCase{"no log", std::nullopt, kPage, true, kAnnouncement},
        OpenCase{"an empty log", "", kPage, true, kAnnouncement},
        OpenCase{"a log holding it", kOldAnnouncementLog + kAnnouncementCp932 + "\r\n\r\n", kPage, false, ""},
        OpenCase{"a log holding others", kOldAnnouncementLog, kPage, true, kAnnouncement},
        OpenCase{"a log holding it in other letters", "ZELKORA 2\r\n\r\n\r\n",
                 kAnnouncementMarkerCp932 + "zelkora 2", true, "zelkora 2"},
        OpenCase{"an empty announcement and a log", kOldAnnouncementLog, "<p>" + kAnnouncementMarkerCp932,
                 false, ""},
        OpenCase{"an empty announcement and no log", std::nullopt, "<p>" + kAnnouncementMarkerCp932, true,
                 ""},
        // "<p>お知らせはありません</p>"
        OpenCase{"no announcement", std::nullopt,
                 "<p>\x82\xA8\x92\x6D\x82\xE7\x82\xB9\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1</p>",
                 false, ""},
        OpenCase{"no page", std::nullopt, "", false, ""}));

class NoticeWindow : public NoticeShell {
 protected:
  void start(const std::optional<std::string>& log = std::nullopt) {
    storeSettings(kSettings);
    if (log) storeLog(*log);
    servePage(kPage);
    StartProgram(app);
    ASSERT_TRUE(app.frmInfo.loaded());
  }
};

TEST_F(NoticeWindow, UndoesEveryEditOfTheAnnouncementAtOnce) {
  start();
  app.frmInfo.Text1.setText("書き換え");
  EXPECT_EQ(app.frmInfo.Text1.text(), kAnnouncement);
}

TEST_F(NoticeWindow, ATickedCloseAppendsTheAnnouncementAndTwoLineBreaksToTheLog) {
  const std::pair<const char*, std::function<void(App&)>> closes[] = {
      {"close button", [](App& a) { a.frmInfo.Command1.click(); }},
      {"close box", [](App& a) { a.frmInfo.nativeCloseRequested(ui::CloseReason::UserCloseBox); }},
  };
  for (const auto& [how, close] : closes) {
    for (const std::optional<std::string>& old :
         {std::optional<std::string>(), std::optional<std::string>(kOldLog)}) {
      SCOPED_TRACE(std::string(how) + (old ? ", old log" : ", no log"));
      TempDir dir("zelkora-notice-");
      HeadlessBackend b;
      // As in AppShell: the log's "\" name then lies inside the directory.
      std::filesystem::create_directory(dir.path / "zelkora");
      b.folder = Utf8String(dir.path / "zelkora");
      b.environment[kNoticeServerVariable] = "http://127.0.0.1:8123";
      b.httpAnswers.push_back(HeadlessBackend::Served(kPage, "text/html; charset=Shift_JIS"));
      const std::string log = b.folder + "\\InfoLog.txt";
      if (old) std::ofstream(Utf8Path(log), std::ios::binary) << *old;
      ui::Desktop d(b, b);
      App a(d);
      WireProgram(a);
      StartProgram(a);
      ASSERT_TRUE(a.frmInfo.loaded());

      a.frmInfo.Check1.setValue(1);
      close(a);

      EXPECT_FALSE(a.frmInfo.loaded());
      std::ifstream in(Utf8Path(log), std::ios::binary);
      const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_EQ(stored, old.value_or("") + kAnnouncementCp932 + "\r\n\r\n");
      EXPECT_TRUE(a.appState.noticeText.empty());
      EXPECT_TRUE(a.appState.noticeLog.empty());
      EXPECT_TRUE(a.appState.noticePage.empty());
    }
  }
}

TEST_F(NoticeWindow, AnUntickedCloseLeavesTheLogAsItWas) {
  start(kOldLog);
  app.frmInfo.Check1.setValue(1);
  app.frmInfo.Check1.setValue(0);
  app.frmInfo.Command1.click();
  EXPECT_FALSE(app.frmInfo.loaded());
  EXPECT_EQ(storedLog(), kOldLog);
}

TEST_F(NoticeWindow, TheLogItWroteKeepsTheSameAnnouncementFromOpeningAtTheNextStart) {
  start();
  app.frmInfo.Check1.setValue(1);
  app.frmInfo.Command1.click();

  HeadlessBackend b;
  b.folder = backend.folder;
  b.environment[kNoticeServerVariable] = "http://127.0.0.1:8123";
  b.httpAnswers.push_back(HeadlessBackend::Served(kPage, "text/html; charset=Shift_JIS"));
  ui::Desktop d(b, b);
  App next(d);
  WireProgram(next);
  StartProgram(next);
  EXPECT_FALSE(next.frmInfo.loaded());
  EXPECT_TRUE(next.frmMain.loaded());
}

TEST_F(NoticeWindow, ShuttingDownWhileItIsOpenClosesItFirstAndWritesATickedLog) {
  start();
  app.frmInfo.Check1.setValue(1);
  backend.answers.push_back(kAnswerYes);
  app.frmMain.Command1.click();
  EXPECT_FALSE(app.frmInfo.loaded());
  EXPECT_EQ(storedLog(), kAnnouncementCp932 + "\r\n\r\n");
}

TEST_F(NoticeWindow, TheCloseButtonDoesNothingWhileTheSharedGuardIsSet) {
  start();
  app.appState.handlerBusy = 1;
  app.frmInfo.Command1.click();
  EXPECT_TRUE(app.frmInfo.loaded());
  app.appState.handlerBusy = 0;
  app.frmInfo.Command1.click();
  EXPECT_FALSE(app.frmInfo.loaded());
  EXPECT_EQ(app.appState.handlerBusy, 0) << "the guard is released after the close";
}

TEST_F(NoticeWindow, ALogThatCannotBeReadIsReportedAndNeverOverwritten) {
  storeSettings(kSettings);
  storeLog(kOldLog);
  backend.unreadableFiles.insert(logFile());
  servePage(kPage);
  StartProgram(app);

  EXPECT_EQ(timesShown("Zelkora InfoLogファイルオープンエラー"), 1);
  ASSERT_TRUE(app.frmInfo.loaded());
  app.frmInfo.Check1.setValue(1);
  app.frmInfo.Command1.click();
  EXPECT_EQ(storedLog(), kOldLog);
}

// A replace the system refuses and a full disk are tried on the real
// backend (tests/win32/stored_data_faults_test.cpp).
TEST_F(NoticeWindow, ALogWhoseNameIsTakenByAFolderIsNotWrittenAndNothingIsSaid) {
  TempDir dir("zelkora-notice-");
  HeadlessBackend b;
  std::filesystem::create_directory(dir.path / "zelkora");
  b.folder = Utf8String(dir.path / "zelkora");
  b.environment[kNoticeServerVariable] = "http://127.0.0.1:8123";
  std::ofstream(Utf8Path(b.folder + "\\AppData.dat"), std::ios::binary) << kSettings << "\r\n";
  const std::string log = b.folder + "\\InfoLog.txt";
  std::filesystem::create_directory(Utf8Path(log));
  b.httpAnswers.push_back(HeadlessBackend::Served(kPage, "text/html; charset=Shift_JIS"));
  ui::Desktop d(b, b);
  App a(d);
  WireProgram(a);
  StartProgram(a);
  ASSERT_TRUE(a.frmInfo.loaded());

  a.frmInfo.Check1.setValue(1);
  a.frmInfo.Command1.click();

  EXPECT_FALSE(a.frmInfo.loaded()) << "the close goes on";
  EXPECT_TRUE(b.messages.empty());
  EXPECT_TRUE(std::filesystem::is_directory(Utf8Path(log)));
  // No temporary file is left, in the program folder or beside it (where
  // the files named "zelkora\..." lie when "\" is no separator).
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path))
    EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << entry.path();
}

TEST_F(NoticeShell, TheEmergencyStopEndsTheStartUpWithoutReadingOrWritingTheSettings) {
  storeSettings(kSettings);
  // "<p>e-stop：CODE</p>Zelkoraお知らせ：見せない"
  servePage("<p>" + kStopMarkerCp932 + StopCode() + "</p>" + kAnnouncementMarkerCp932 +
            "\x8C\xA9\x82\xB9\x82\xC8\x82\xA2");
  StartProgram(app);

  EXPECT_EQ(timesShown("現在Zelkoraを起動出来ません。"), 1);
  EXPECT_FALSE(app.frmMain.loaded());
  EXPECT_FALSE(app.frmInfo.loaded());
  EXPECT_EQ(timesShown(kQuitQuestion), 0);
  EXPECT_EQ(storedSettings(), std::string(kSettings) + "\r\n");
  EXPECT_FALSE(app.settingsFileRead);
}

TEST_F(NoticeShell, AnotherCodeAfterTheMarkerStartsAsUsual) {
  storeSettings(kSettings);
  servePage("<p>" + kStopMarkerCp932 + StopCode().substr(0, 6) + "x</p>");
  StartProgram(app);

  EXPECT_EQ(timesShown("現在Zelkoraを起動出来ません。"), 0);
  EXPECT_TRUE(app.frmMain.loaded());
  EXPECT_TRUE(app.settingsFileRead);
}

// The maker's page is code page 932, with or without a declared charset.
class NoticePageCharset : public NoticeShell, public ::testing::WithParamInterface<const char*> {};

TEST_P(NoticePageCharset, StopsTheProgramOnTheStopCode) {
  storeSettings(kSettings);
  // "<p>お知らせ e-stop：CODE</p>"
  servePage("<p>\x82\xA8\x92\x6D\x82\xE7\x82\xB9 " + kStopMarkerCp932 + StopCode() + "</p>", GetParam());
  StartProgram(app);
  EXPECT_EQ(timesShown("現在Zelkoraを起動出来ません。"), 1);
  EXPECT_FALSE(app.frmMain.loaded());
}

TEST_P(NoticePageCharset, ShowsTheAnnouncement) {
  storeSettings(kSettings);
  servePage(kPage, GetParam());
  StartProgram(app);
  ASSERT_TRUE(app.frmInfo.loaded());
  EXPECT_EQ(app.frmInfo.Text1.text(), kAnnouncement);
}

INSTANTIATE_TEST_SUITE_P(ContentTypes, NoticePageCharset,
                         ::testing::Values("text/html; charset=Shift_JIS", "text/html; charset=Windows-31J",
                                           "text/html", ""));

struct LossyCase {
  const char* what;
  std::string page;      // UTF-8
  std::string shown;     // as the log gives it back
  std::string logBytes;  // InfoLog.txt after a ticked close
};

void PrintTo(const LossyCase& c, std::ostream* os) { *os << c.what; }

class AnnouncementOutsideTheCodePage : public NoticeShell, public ::testing::WithParamInterface<LossyCase> {
 protected:
  // A second run of the program in the same folder, served the same page.
  bool opensAtTheNextStart() {
    HeadlessBackend b;
    b.folder = backend.folder;
    b.environment[kNoticeServerVariable] = "http://127.0.0.1:8123";
    b.httpAnswers.push_back(HeadlessBackend::Served(GetParam().page, "text/html; charset=utf-8"));
    ui::Desktop d(b, b);
    App next(d);
    WireProgram(next);
    StartProgram(next);
    EXPECT_TRUE(next.frmMain.loaded());
    return next.frmInfo.loaded();
  }
};

TEST_P(AnnouncementOutsideTheCodePage, IsLoggedWithQuestionMarksAndOnceTickedNeverShownAgain) {
  const LossyCase& c = GetParam();
  storeSettings(kSettings);
  servePage(c.page, "text/html; charset=utf-8");
  StartProgram(app);
  ASSERT_TRUE(app.frmInfo.loaded());
  EXPECT_EQ(app.frmInfo.Text1.text(), c.shown);

  app.frmInfo.Check1.setValue(1);
  app.frmInfo.Command1.click();
  EXPECT_EQ(storedLog(), c.logBytes);
  EXPECT_FALSE(opensAtTheNextStart());
}

INSTANTIATE_TEST_SUITE_P(
    Characters, AnnouncementOutsideTheCodePage,
    ::testing::Values(
        // U+301C and U+2212 have look-alikes in the code page (0x8160, 0x817C) that read back as others.
        LossyCase{"wave dash", "Zelkoraお知らせ：1〜2<BR><BR>", "1?2\r\n", "1?2\r\n\r\n\r\n"},
        LossyCase{"minus sign", "Zelkoraお知らせ：−5<BR><BR>", "?5\r\n", "?5\r\n\r\n\r\n"},
        LossyCase{"copyright sign", "Zelkoraお知らせ：© 2024<BR><BR>", "? 2024\r\n", "? 2024\r\n\r\n\r\n"},
        LossyCase{"an emoji beyond the basic plane", "Zelkoraお知らせ：祝😀<BR><BR>", "祝?\r\n",
                  "\x8F\x6A?\r\n\r\n\r\n"},
        LossyCase{"all of them among Japanese", "Zelkoraお知らせ：新版 1.0〜2.0 − © 😀<BR><BR>",
                  "新版 1.0?2.0 ? ? ?\r\n", "\x90\x56\x94\xC5 1.0?2.0 ? ? ?\r\n\r\n\r\n"}));

TEST_F(NoticeShell, TheSplashTellsOfTheServerWhileThePageIsFetched) {
  std::string statusDuringFetch;
  backend.onHttpWait = [&] { statusDuringFetch = app.frmLogo.lblMsg.caption(); };
  storeSettings(kSettings);
  servePage("<p>none</p>");
  StartProgram(app);

  EXPECT_EQ(statusDuringFetch, "サーバーにアクセスしています…");
  ASSERT_TRUE(app.frmLogo.loaded());
  EXPECT_EQ(app.frmLogo.lblMsg.caption(), "アプリケーションデータの設定中…");
}

}  // namespace
}  // namespace zk
