// The ruler's cost on the real Win32 backend, measured side by side in one
// run: a tick with the pointer moving, repainting only the two lines' old and
// new strips, against the same tick repainting the whole overlay; and the
// process's CPU time and wake-ups over a fixed time with the ruler off, on with
// the pointer at rest, and on at rest kept at the 10 ms pace it once had.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include "bench_overlay.h"
#include "bench_timing.h"
#include "overlay/tools/ruler.h"
#include "process_stats.h"

namespace {

using zk::bench::Clock;
using zk::bench::MicrosecondsPerRound;

double ProcessCpuMs() {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
  auto ms = [](const FILETIME& t) {
    return (static_cast<double>(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 10000.0;
  };
  return ms(kernel) + ms(user);
}

// Under Wine the server process does part of every wake-up's work. Its
// CPU time is read from the host's /proc through Wine's Z: drive; -1 where
// there is none (on Windows itself).
// The server of this prefix: other Wine prefixes on the host have their own.
std::string FindWineServerStat() {
  const std::string dir = zk::bench::FindPrefixProcessDir("wineserver");
  return dir.empty() ? dir : dir + "stat";
}

double WineServerCpuMs(const std::string& stat) {
  if (stat.empty()) return -1;
  std::ifstream in(stat);
  std::string line;
  if (!std::getline(in, line)) return -1;
  // Fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
  std::istringstream rest(line.substr(line.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 1; i <= 13 && rest >> field; ++i)
    if (i >= 12) ticks += std::atof(field.c_str());
  return ticks * 10.0;  // 100 clock ticks per second
}

struct Idle {
  int wakeups = 0;
  double cpuMs = 0;
  double serverCpuMs = -1;
};

// Sleeps in the event loop for the given time, as the program does at rest,
// counting each return from the wait; afterEach runs after every wake-up.
Idle RunIdle(zk::Services& services, int milliseconds, const std::function<void()>& afterEach) {
  static const std::string serverStat = FindWineServerStat();
  Idle idle;
  const double serverBefore = WineServerCpuMs(serverStat);
  const double cpuBefore = ProcessCpuMs();
  const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) break;
    const DWORD r =
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (r == WAIT_TIMEOUT) break;
    ++idle.wakeups;
    services.yield();
    if (afterEach) afterEach();
  }
  idle.cpuMs = ProcessCpuMs() - cpuBefore;
  if (serverBefore >= 0) idle.serverCpuMs = WineServerCpuMs(serverStat) - serverBefore;
  return idle;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 300;
  const int idleMs = argc > 2 ? std::atoi(argv[2]) : 5000;
  zk::bench::OverlayOnScreen overlay([](zk::App& app) { app.settings.rulerColour = 4; });
  zk::App& app = overlay.app;
  zk::FrmScale& scale = overlay.scale;
  HWND hwnd = overlay.hwnd;
  zk::Services& services = overlay.services;
  SetCursorPos(600, 400);
  overlay.settle();

  // Ticks driven by hand: the timer itself stays out of these rounds.
  app.frmMnu.mnuRuler.click();
  scale.Timer1.setRunning(false);
  int moves = 0;
  const auto movingTick = [&](int i) {
    const float before = scale.LineY.x1();
    SetCursorPos(600 + i % 2, 400 + i % 2);
    zk::RulerTick(app);
    if (scale.LineY.x1() != before) ++moves;
  };
  const double strips = MicrosecondsPerRound(rounds, [&](int i) {
    movingTick(i);
    overlay.settle();
  });
  const double whole = MicrosecondsPerRound(rounds, [&](int i) {
    movingTick(i);
    InvalidateRect(hwnd, nullptr, FALSE);
    overlay.settle();
  });
  const bool followed = moves >= 2 * rounds - 1;
  // What moving the pointer and reading it back costs without any tick.
  const double pointerOnly = MicrosecondsPerRound(rounds, [&](int i) {
    SetCursorPos(600 + i % 2, 400 + i % 2);
    services.cursorPos();
    overlay.settle();
  });

  // At rest: the ruler off, then on (after its half second of fast ticks),
  // then on with the fast pace forced back after every wake-up.
  app.frmMnu.mnuRuler.click();
  SetCursorPos(700, 500);
  overlay.settle();
  const Idle off = RunIdle(services, idleMs, nullptr);
  app.frmMnu.mnuRuler.click();
  RunIdle(services, 1000, nullptr);
  const int restingInterval = scale.Timer1.interval();
  const Idle resting = RunIdle(services, idleMs, nullptr);
  const Idle fast = RunIdle(services, idleMs, [&] {
    app.pointerRest.stillTicks = 0;
    scale.Timer1.setInterval(zk::RulerPace::kMovingMs);
  });

  const double seconds = idleMs / 1000.0;
  std::printf("ruler, %d rounds per tick figure, %.1f s per idle figure, %dx%d pixels\n", rounds, seconds,
              services.screen().widthPx, services.screen().heightPx);
  if (!followed)
    std::printf("  WARNING: the ticks did not see the pointer move; the tick figures are void\n");
  std::printf("  tick, pointer moving, two lines' strips  %9.1f us\n", strips);
  std::printf("  tick, pointer moving, whole overlay      %9.1f us   (%.1fx the strips)\n", whole,
              whole / strips);
  // Where a tick's own part is lost in the pointer's cost, the ratio of what
  // is left means nothing.
  if (strips > pointerOnly)
    std::printf("  pointer moved and read, no tick         %9.1f us   (less it: %.1fx the strips)\n",
                pointerOnly, (whole - pointerOnly) / (strips - pointerOnly));
  else
    std::printf("  pointer moved and read, no tick         %9.1f us   (no less than a tick of the strips)\n",
                pointerOnly);
  const auto printIdle = [&](const char* what, const Idle& idle) {
    std::printf("  %-34s %6.1f wake-ups/s  %6.1f ms CPU/s", what, idle.wakeups / seconds,
                idle.cpuMs / seconds);
    if (idle.serverCpuMs >= 0) std::printf("  wineserver %6.1f ms CPU/s", idle.serverCpuMs / seconds);
    std::printf("\n");
  };
  char resting_what[64];
  std::snprintf(resting_what, sizeof resting_what, "at rest, ruler on (timer %d ms)", restingInterval);
  printIdle("at rest, ruler off", off);
  printIdle(resting_what, resting);
  printIdle("at rest, ruler on, 10 ms kept", fast);
  std::printf("  resting ruler against the 10 ms one: %.2fx the wake-ups, %.2fx the CPU time\n",
              static_cast<double>(resting.wakeups) / fast.wakeups, resting.cpuMs / fast.cpuMs);
  if (resting.serverCpuMs >= 0 && fast.serverCpuMs > 0)
    std::printf("  wineserver, resting ruler against the 10 ms one: %.2fx the CPU time\n",
                resting.serverCpuMs / fast.serverCpuMs);
  return 0;
}
