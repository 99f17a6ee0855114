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
const std::string kPage = "<html>Zelkoraお知らせ：新しい版が出ました。<BR><BR>以上</html>";

struct OpenCase {
  const char* what;
  std::optional<std::string> log;  // InfoLog.txt's text; nullopt: no file
  std::string page;
  bool opens;
  std::string shown;
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.what; }

class NoticeWindowOpening : public NoticeShell, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(NoticeWindowOpening, OpensOnAnAnnouncementTheLogDoesNotHold) {
  const OpenCase& c = GetParam();
  storeSettings(kSettings);
  if (c.log) storeLog(Cp932(*c.log));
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
        OpenCase{"a log holding it", "古いお知らせ\r\n\r\n\r\n" + kAnnouncement + "\r\n\r\n", kPage, false,
                 ""},
        OpenCase{"a log holding others", "古いお知らせ\r\n\r\n\r\n", kPage, true, kAnnouncement},
        OpenCase{"a log holding it in other letters", "ZELKORA 2\r\n\r\n\r\n", "Zelkoraお知らせ：zelkora 2",
                 true, "zelkora 2"},
        OpenCase{"an empty announcement and a log", "古いお知らせ\r\n\r\n\r\n", "<p>Zelkoraお知らせ：", false,
                 ""},
        OpenCase{"an empty announcement and no log", std::nullopt, "<p>Zelkoraお知らせ：", true, ""},
        OpenCase{"no announcement", std::nullopt, "<p>お知らせはありません</p>", false, ""},
        OpenCase{"no page", std::nullopt, "", false, ""}));

class NoticeWindow : public NoticeShell {
 protected:
  void start(const std::optional<std::string>& log = std::nullopt) {
    storeSettings(kSettings);
    if (log) storeLog(Cp932(*log));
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
         {std::optional<std::string>(), std::optional<std::string>("古い\r\n\r\n\r\n")}) {
      SCOPED_TRACE(std::string(how) + (old ? ", old log" : ", no log"));
      TempDir dir("zelkora-notice-");
      HeadlessBackend b;
      // As in AppShell: the log's "\" name then lies inside the directory.
      std::filesystem::create_directory(dir.path / "zelkora");
      b.folder = Utf8String(dir.path / "zelkora");
      b.environment[kNoticeServerVariable] = "http://127.0.0.1:8123";
      b.httpAnswers.push_back(HeadlessBackend::Served(Cp932(kPage), "text/html; charset=Shift_JIS"));
      const std::string log = b.folder + "\\InfoLog.txt";
      if (old) std::ofstream(Utf8Path(log), std::ios::binary) << Cp932(*old);
      ui::Desktop d(b, b);
      App a(d);
      StartProgram(a);
      ASSERT_TRUE(a.frmInfo.loaded());

      a.frmInfo.Check1.setValue(1);
      close(a);

      EXPECT_FALSE(a.frmInfo.loaded());
      std::ifstream in(Utf8Path(log), std::ios::binary);
      const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_EQ(stored, Cp932(old.value_or("") + kAnnouncement + "\r\n\r\n"));
      EXPECT_TRUE(a.appState.noticeText.empty());
      EXPECT_TRUE(a.appState.noticeLog.empty());
      EXPECT_TRUE(a.appState.noticePage.empty());
    }
  }
}

TEST_F(NoticeWindow, AnUntickedCloseLeavesTheLogAsItWas) {
  start("古い\r\n\r\n\r\n");
  app.frmInfo.Check1.setValue(1);
  app.frmInfo.Check1.setValue(0);
  app.frmInfo.Command1.click();
  EXPECT_FALSE(app.frmInfo.loaded());
  EXPECT_EQ(storedLog(), Cp932("古い\r\n\r\n\r\n"));
}

TEST_F(NoticeWindow, TheLogItWroteKeepsTheSameAnnouncementFromOpeningAtTheNextStart) {
  start();
  app.frmInfo.Check1.setValue(1);
  app.frmInfo.Command1.click();

  HeadlessBackend b;
  b.folder = backend.folder;
  b.environment[kNoticeServerVariable] = "http://127.0.0.1:8123";
  b.httpAnswers.push_back(HeadlessBackend::Served(Cp932(kPage), "text/html; charset=Shift_JIS"));
  ui::Desktop d(b, b);
  App next(d);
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
  EXPECT_EQ(storedLog(), Cp932(kAnnouncement + "\r\n\r\n"));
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
  storeLog(Cp932("古い\r\n\r\n\r\n"));
  backend.unreadableFiles.insert(logFile());
  servePage(kPage);
  StartProgram(app);

  EXPECT_EQ(timesShown("Zelkora InfoLogファイルオープンエラー"), 1);
  ASSERT_TRUE(app.frmInfo.loaded());
  app.frmInfo.Check1.setValue(1);
  app.frmInfo.Command1.click();
  EXPECT_EQ(storedLog(), Cp932("古い\r\n\r\n\r\n"));
}

// A replace the system refuses and a full disk are tried on the real
// backend (tests/win32/stored_data_faults_test.cpp).
TEST_F(NoticeWindow, ALogThatCannotBeWrittenStaysAsItWasAndNothingIsSaid) {
  constexpr const char* kOld = "古いお知らせ\r\n\r\n\r\n";
  enum class Cause { NameTakenByAFolder, NotInTheCodePage };
  const std::pair<const char*, Cause> cases[] = {
      {"the log's name is taken by a folder", Cause::NameTakenByAFolder},
      {"an announcement code page 932 cannot hold", Cause::NotInTheCodePage},
  };
  for (const auto& [what, cause] : cases) {
    SCOPED_TRACE(what);
    TempDir dir("zelkora-notice-");
    HeadlessBackend b;
    std::filesystem::create_directory(dir.path / "zelkora");
    b.folder = Utf8String(dir.path / "zelkora");
    b.environment[kNoticeServerVariable] = "http://127.0.0.1:8123";
    std::ofstream(Utf8Path(b.folder + "\\AppData.dat"), std::ios::binary) << kSettings << "\r\n";
    const std::string log = b.folder + "\\InfoLog.txt";
    if (cause == Cause::NameTakenByAFolder)
      std::filesystem::create_directory(Utf8Path(log));
    else
      std::ofstream(Utf8Path(log), std::ios::binary) << Cp932(kOld);
    if (cause == Cause::NotInTheCodePage)
      b.httpAnswers.push_back(
          HeadlessBackend::Served("Zelkoraお知らせ：祝🎉<BR><BR>", "text/html; charset=utf-8"));
    else
      b.httpAnswers.push_back(HeadlessBackend::Served(Cp932(kPage), "text/html; charset=Shift_JIS"));
    ui::Desktop d(b, b);
    App a(d);
    StartProgram(a);
    ASSERT_TRUE(a.frmInfo.loaded());

    a.frmInfo.Check1.setValue(1);
    a.frmInfo.Command1.click();

    EXPECT_FALSE(a.frmInfo.loaded()) << "the close goes on";
    EXPECT_TRUE(b.messages.empty());
    if (cause != Cause::NameTakenByAFolder) {
      std::ifstream in(Utf8Path(log), std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                Cp932(kOld));
    }
    // No temporary file is left, in the program folder or beside it (where
    // the files named "zelkora\..." lie when "\" is no separator).
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path))
      EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << entry.path();
  }
}

TEST_F(NoticeShell, TheEmergencyStopEndsTheStartUpWithoutReadingOrWritingTheSettings) {
  storeSettings(kSettings);
  servePage("<p>e-stop：" + StopCode() + "</p>Zelkoraお知らせ：見せない");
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
  servePage("<p>e-stop：" + StopCode().substr(0, 6) + "x</p>");
  StartProgram(app);

  EXPECT_EQ(timesShown("現在Zelkoraを起動出来ません。"), 0);
  EXPECT_TRUE(app.frmMain.loaded());
  EXPECT_TRUE(app.settingsFileRead);
}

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
