#include <gtest/gtest.h>

#include "platform/win32/win32_backend.h"

namespace zk::win32 {
namespace {

// The quit the last form's end posts, seen by a handler's yield: the program
// is ending, and waits that follow sleep instead of waking on it again.
TEST(QuitSeenByYield, IsRememberedSoThatLaterWaitsSleep) {
  Win32Backend backend;
  backend.yield();
  EXPECT_FALSE(backend.programEnding());
  PostQuitMessage(0);
  backend.yield();
  EXPECT_TRUE(backend.programEnding());

  int wakeUps = 0;
  const ULONGLONG until = GetTickCount64() + 1000;
  while (GetTickCount64() < until) {
    backend.waitForEvents(100);
    ++wakeUps;
  }
  // A quit posted again by each yield ends each wait at once: thousands.
  EXPECT_LE(wakeUps, 30);
  MSG msg;
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit is still queued";
  EXPECT_TRUE(backend.programEnding());
}

}  // namespace
}  // namespace zk::win32
