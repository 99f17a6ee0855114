#include <gtest/gtest.h>

#include "import_slot.h"
#include "platform/win32/system.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {
namespace {

std::optional<std::wstring> ClipboardUnicodeText() {
  if (!OpenClipboard(nullptr)) return std::nullopt;
  std::optional<std::wstring> text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

TEST(Clipboard, HoldsAJapaneseResultAsUnicodeTextUntilCleared) {
  Win32Backend backend;
  ASSERT_TRUE(backend.clipboardClear());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  ASSERT_TRUE(backend.clipboardSetText("45.5 [度]"));
  EXPECT_EQ(ClipboardUnicodeText(), std::wstring(L"45.5 [\u5EA6]"));
  ASSERT_TRUE(backend.clipboardSetText("1440 [Twip]"));
  EXPECT_EQ(ClipboardUnicodeText(), std::wstring(L"1440 [Twip]"));
  ASSERT_TRUE(backend.clipboardClear());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
}

TEST(Clipboard, ReportsFailureWhileAnotherWindowHoldsIt) {
  Win32Backend backend;
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(backend.clipboardClear());
  EXPECT_FALSE(backend.clipboardSetText("x"));
  CloseClipboard();
}

// CPU time of this thread, in 100 ns units.
ULONGLONG ThreadCpu() {
  FILETIME created, exited, kernel, user;
  if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) return 0;
  const auto ticks = [](FILETIME t) { return (ULONGLONG{t.dwHighDateTime} << 32) | t.dwLowDateTime; };
  return ticks(kernel) + ticks(user);
}

TEST(WaitForEvents, ASecondOfWaitingOnAnEmptyQueueSleepsLikeASecondOfIdle) {
  Win32Backend backend;
  backend.yield();
  const ULONGLONG idleStart = ThreadCpu();
  Sleep(1000);
  const ULONGLONG idle = ThreadCpu() - idleStart;

  int wakeUps = 0;
  const ULONGLONG waitStart = ThreadCpu();
  const ULONGLONG until = GetTickCount64() + 1000;
  while (GetTickCount64() < until) {
    backend.waitForEvents(100);
    ++wakeUps;
  }
  const ULONGLONG waiting = ThreadCpu() - waitStart;
  // A loop on yield alone wakes millions of times and burns the whole second.
  EXPECT_LE(wakeUps, 30);
  EXPECT_LT(waiting, idle + 3'000'000) << "CPU over the second, 100 ns units";
}

TEST(WaitForEvents, EndsAsSoonAsAMessageArrivesAndRunsIt) {
  Win32Backend backend;
  HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(window);
  PostMessageW(window, WM_NULL, 0, 0);
  const ULONGLONG start = GetTickCount64();
  backend.waitForEvents(5000);
  EXPECT_LT(GetTickCount64() - start, 4000u) << "the posted message ended the wait";
  MSG msg;
  EXPECT_FALSE(PeekMessageW(&msg, window, 0, 0, PM_NOREMOVE)) << "and was dispatched";
  DestroyWindow(window);
}

// The primary screen as the system answers for it, and how often it was asked.
struct ScreenAnswers {
  int width = 0, height = 0;
  int asked = 0;
};
ScreenAnswers* g_screen = nullptr;
int(WINAPI* g_getSystemMetrics)(int) = nullptr;

int WINAPI FakeGetSystemMetrics(int index) {
  if (index != SM_CXSCREEN && index != SM_CYSCREEN) return g_getSystemMetrics(index);
  ++g_screen->asked;
  return index == SM_CXSCREEN ? g_screen->width : g_screen->height;
}

BOOL CALLBACK SendChange(HWND hwnd, LPARAM message) {
  const auto* m = reinterpret_cast<const MSG*>(message);
  SendMessageW(hwnd, m->message, m->wParam, m->lParam);
  return TRUE;
}

// As the system's broadcast reaches them: every top-level window of the thread.
void BroadcastToOwnWindows(UINT message, WPARAM wParam, LPARAM lParam) {
  MSG m{};
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  EnumThreadWindows(GetCurrentThreadId(), &SendChange, reinterpret_cast<LPARAM>(&m));
}

TEST(ScreenSize, IsAskedOnceAndAgainOnlyAfterTheDisplayChanged) {
  Win32Backend backend;
  ScreenAnswers screen{1920, 1080, 0};
  g_screen = &screen;
  ImportHook<int(WINAPI*)(int)> hook("user32.dll", "GetSystemMetrics", &FakeGetSystemMetrics);
  ASSERT_TRUE(hook.active()) << "GetSystemMetrics is no import of this program";
  g_getSystemMetrics = hook.original();

  for (int i = 0; i < 100; ++i) {
    const ScreenMetrics m = backend.screen();
    ASSERT_EQ(m.widthPx, 1920);
    ASSERT_EQ(m.heightPx, 1080);
  }
  EXPECT_EQ(screen.asked, 2) << "a ruler tick asks the window system nothing of the screen";

  struct Change {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    int width, height;
  };
  for (const Change& c : {Change{WM_DISPLAYCHANGE, 32, MAKELPARAM(1280, 720), 1280, 720},
                          Change{WM_SETTINGCHANGE, SPI_SETWORKAREA, 0, 1024, 768}}) {
    SCOPED_TRACE(c.message);
    screen.width = c.width;
    screen.height = c.height;
    BroadcastToOwnWindows(c.message, c.wParam, c.lParam);
    EXPECT_EQ(backend.screen().widthPx, c.width);
    EXPECT_EQ(backend.screen().heightPx, c.height);
  }
  g_screen = nullptr;
}

TEST(SingleInstance, TheFirstLockHolderSeesNoOtherCopyAndLaterOnesDo) {
  auto first = std::make_unique<SingleInstanceLock>();
  if (first->anotherCopyRunning()) GTEST_SKIP() << "the program itself runs in this session";
  EXPECT_FALSE(first->anotherCopyRunning()) << "asking again keeps the answer";
  SingleInstanceLock second;
  EXPECT_TRUE(second.anotherCopyRunning());
  first.reset();
  SingleInstanceLock third;
  EXPECT_FALSE(third.anotherCopyRunning()) << "the lock goes with its holder";
}

}  // namespace
}  // namespace zk::win32
