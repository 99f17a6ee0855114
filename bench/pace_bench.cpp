// The pace the ruler (and the loupe) ride on, measured side by side in one run
// against a floor: a plain layered top-most full-screen window whose 10 ms
// timer reads the pointer and invalidates the two one-pixel lines of a
// crosshair, where they were and where they are, when it moved. Phases of the
// floor, of the overlay's ruler, of the loupe, of the live readout (marker 0
// placed) and of the gap trace (each of those with the ruler off) alternate,
// first with the pointer moving (bench/pointer_mover.py moves it through X,
// told by the lines this program prints that start with "@pointer"), then at
// rest, where a phase with nobody ticking shows what the system spends
// anyway; each phase counts the mouse moves, ticks and messages it saw and
// what they cost the process and the wineserver, and names itself in the
// wineserver's trace for bench/server_requests.py. The ruler is held against
// the floor, the loupe, the readout and the gap trace against the ruler; so is
// the ruler with 200 measurements kept on the screen (distances with end ticks,
// a label and a number each, spread over it), against both. Then the screen picture against a
// bare BitBlt of the screen, the windows stepping aside for a retake, the
// snap rule's reads and allocations, and the memory the overlay holds while
// it is open and gives back when it closes.
//
// With the word "all" the overlay covers every monitor and the floor the
// virtual screen, and the pointer sweeps across the monitors instead; only the
// phases run then (what follows them measures the primary screen).
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "app/wiring.h"
#include "bench_timing.h"
#include "overlay/live_aids/live_aids.h"
#include "overlay/overlay.h"
#include "overlay/placement.h"
#include "overlay/placement_aids/loupe.h"
#include "overlay/placement_aids/placement_aids.h"
#include "overlay/placement_aids/snapping.h"
#include "overlay/tools/ruler.h"
#include "platform/backend.h"
#include "platform/monitors.h"
#include "platform/ui/desktop.h"
#include "platform/ui/sketch.h"
#include "platform/win32/system.h"
#include "process_stats.h"
#include "program/app.h"
#include "program/options.h"

// Every allocation of the program counts here, so that the snap rule's can be told.
namespace {
std::atomic<long long> g_allocations{0};
}

void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using zk::bench::Clock;
using zk::bench::Costs;
using zk::bench::CostsSoFar;

constexpr int kPointerX = 600, kPointerY = 400;

// What the floor spans and where the pointer goes: the primary screen and a
// pixel's jiggle, or the virtual screen and a sweep from the leftmost
// monitor to the rightmost and back.
struct Extent {
  bool all = false;
  RECT floor{};
  POINT rest{kPointerX, kPointerY};
  POINT from{}, to{};
  // Moves a way: two seconds of them at a hundred a second.
  int steps = 200;
};
Extent g_extent;

Extent PrimaryExtent() {
  Extent e;
  e.floor = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return e;
}

Extent EveryMonitorExtent(const zk::MonitorList& monitors) {
  Extent e;
  e.all = true;
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  e.floor = {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
             top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  if (monitors.empty()) return e;
  const auto byLeft = [](const zk::Monitor& a, const zk::Monitor& b) {
    return a.bounds.left < b.bounds.left;
  };
  const zk::PixelRect first = std::min_element(monitors.begin(), monitors.end(), byLeft)->bounds;
  const zk::PixelRect last = std::max_element(monitors.begin(), monitors.end(), byLeft)->bounds;
  e.from = {first.left + (first.right - first.left) / 8, (first.top + first.bottom) / 2};
  e.to = {last.right - 1 - (last.right - last.left) / 8, (last.top + last.bottom) / 2};
  e.rest = e.to;
  return e;
}

void TellMover(const char* command) {
  std::printf("@pointer %s\n", command);
  std::fflush(stdout);
}

// --- the floor ---

struct Floor {
  HWND hwnd = nullptr;
  POINT last{-1, -1};
  // The window's corner on the screen: the crosshair's lines are drawn in its client's pixels.
  POINT origin{};
  int width = 0, height = 0;
  long long moves = 0, ticks = 0;
  HBRUSH back = nullptr, line = nullptr;
};
Floor g_floor;

RECT LevelLine(POINT at) { return {0, at.y - g_floor.origin.y, g_floor.width, at.y - g_floor.origin.y + 1}; }
RECT UprightLine(POINT at) {
  return {at.x - g_floor.origin.x, 0, at.x - g_floor.origin.x + 1, g_floor.height};
}

void InvalidateCrosshair(HWND hwnd, POINT at) {
  const RECT level = LevelLine(at);
  const RECT upright = UprightLine(at);
  InvalidateRect(hwnd, &level, FALSE);
  InvalidateRect(hwnd, &upright, FALSE);
}

LRESULT CALLBACK FloorProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_TIMER: {
      ++g_floor.ticks;
      POINT p{};
      GetCursorPos(&p);
      if (p.x != g_floor.last.x || p.y != g_floor.last.y) {
        InvalidateCrosshair(hwnd, g_floor.last);
        InvalidateCrosshair(hwnd, p);
        g_floor.last = p;
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      ++g_floor.moves;
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      FillRect(dc, &ps.rcPaint, g_floor.back);
      const RECT level = LevelLine(g_floor.last);
      const RECT upright = UprightLine(g_floor.last);
      FillRect(dc, &level, g_floor.line);
      FillRect(dc, &upright, g_floor.line);
      EndPaint(hwnd, &ps);
      return 0;
    }
    default:
      return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

void CreateFloor() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = &FloorProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = L"ZelkoraBench.Floor";
  if (!g_floor.back) {
    RegisterClassW(&wc);
    g_floor.back = CreateSolidBrush(RGB(255, 255, 0));
    g_floor.line = CreateSolidBrush(RGB(0, 192, 0));
  }
  g_floor.origin = {g_extent.floor.left, g_extent.floor.top};
  g_floor.width = g_extent.floor.right - g_extent.floor.left;
  g_floor.height = g_extent.floor.bottom - g_extent.floor.top;
  g_floor.hwnd = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW, wc.lpszClassName, L"floor",
                                 WS_POPUP, g_floor.origin.x, g_floor.origin.y, g_floor.width, g_floor.height,
                                 nullptr, nullptr, wc.hInstance, nullptr);
  SetLayeredWindowAttributes(g_floor.hwnd, 0, 80, LWA_ALPHA);
  ShowWindow(g_floor.hwnd, SW_SHOWNA);
}

// --- the phases ---

// The messages the loop ran, by kind.
struct Messages {
  long long timers = 0, mouseMoves = 0, paints = 0, others = 0;
  long long all() const { return timers + mouseMoves + paints + others; }
  Messages operator-(const Messages& o) const {
    return {timers - o.timers, mouseMoves - o.mouseMoves, paints - o.paints, others - o.others};
  }
  Messages& operator+=(const Messages& o) {
    timers += o.timers;
    mouseMoves += o.mouseMoves;
    paints += o.paints;
    others += o.others;
    return *this;
  }
};
Messages g_messages;

void Count(const MSG& msg) {
  switch (msg.message) {
    case WM_TIMER:
      ++g_messages.timers;
      break;
    case WM_MOUSEMOVE:
      ++g_messages.mouseMoves;
      break;
    case WM_PAINT:
      ++g_messages.paints;
      break;
    default:
      ++g_messages.others;
      break;
  }
}

// A name in the wineserver's trace (bench/server_requests.py splits the
// trace at them): two requests a phase.
void MarkTrace(const char* who, bool moving, const char* edge) {
  char mark[80];
  std::snprintf(mark, sizeof mark, "zelkora-pace %s %s %s", who, moving ? "moving" : "rest", edge);
  GlobalDeleteAtom(GlobalAddAtomA(mark));
}

// The program's own loop: wait for a message, run what came.
void RunFor(int milliseconds) {
  const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return;
    if (MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left), QS_ALLINPUT, MWMO_INPUTAVAILABLE) ==
        WAIT_TIMEOUT)
      return;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      Count(msg);
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
}

struct Tally {
  Costs costs;
  Messages messages;
  long long moves = 0;
  long long ticks = 0;
  double seconds = 0;
};

struct Subject {
  const char* name;
  Tally moving, resting;
};

// Whose timer ticks in a phase: the floor's, the ruler's, the loupe's, the
// live aids' with the readout or the gap trace on (the ruler off), or
// nobody's, which shows what the system costs meanwhile anyway.
enum class Who { Floor, Ruler, Kept, Loupe, Readout, Gap, Nobody };

const char* NameOf(Who who) {
  switch (who) {
    case Who::Floor:
      return "floor";
    case Who::Ruler:
      return "ruler";
    case Who::Kept:
      return "kept";
    case Who::Loupe:
      return "loupe";
    case Who::Readout:
      return "readout";
    case Who::Gap:
      return "gap";
    case Who::Nobody:
      break;
  }
  return "nobody";
}

struct Counters {
  long long moves = 0, ticks = 0;
};

class PaceBench {
 public:
  PaceBench(zk::App& app, std::vector<zk::ui::SketchItem> kept)
      : app_(app), scale_(app.frmScale), kept_(std::move(kept)) {
    // The loupe is click-through: the overlay sees the mouse for both.
    auto moved = scale_.onMouseMove;
    scale_.onMouseMove = [this, moved](const zk::ui::MouseEvent& e) {
      ++ruler_.moves;
      ++loupe_.moves;
      ++live_.moves;
      if (moved) moved(e);
    };
    auto ticked = scale_.Timer1.onTimer;
    scale_.Timer1.onTimer = [this, ticked] {
      ++ruler_.ticks;
      if (ticked) ticked();
    };
    zk::ui::Timer& follow = app.frmLoupe.tmrFollow;
    auto followed = follow.onTimer;
    follow.onTimer = [this, followed] {
      ++loupe_.ticks;
      if (followed) followed();
    };
    zk::ui::Timer& live = scale_.tmrLive;
    auto lived = live.onTimer;
    live.onTimer = [this, lived] {
      ++live_.ticks;
      if (lived) lived();
    };
  }

  void phase(Who who, bool moving, int milliseconds, Tally& into) {
    bringForward(who);
    if (moving) {
      char command[96];
      if (g_extent.all)
        std::snprintf(command, sizeof command, "SWEEP %ld %ld %ld %ld %d", g_extent.from.x, g_extent.from.y,
                      g_extent.to.x, g_extent.to.y, g_extent.steps);
      else
        std::snprintf(command, sizeof command, "MOVE %d %d", kPointerX, kPointerY);
      TellMover(command);
      RunFor(400);
    } else {
      TellMover("REST");
      SetCursorPos(g_extent.rest.x, g_extent.rest.y);
      RunFor(1200);  // the ruler slows down after half a second at rest
    }
    const Counters before = counters(who);
    const Messages messagesBefore = g_messages;
    const Costs start = CostsSoFar();
    const auto t0 = Clock::now();
    // Reading the costs stays outside what the trace counts.
    MarkTrace(NameOf(who), moving, "begin");
    RunFor(milliseconds);
    MarkTrace(NameOf(who), moving, "end");
    const std::chrono::duration<double> spent = Clock::now() - t0;
    into.costs += CostsSoFar() - start;
    into.messages += g_messages - messagesBefore;
    const Counters after = counters(who);
    into.moves += after.moves - before.moves;
    into.ticks += after.ticks - before.ticks;
    into.seconds += spent.count();
  }

 private:
  Counters counters(Who who) const {
    if (who == Who::Ruler || who == Who::Kept) return ruler_;
    if (who == Who::Loupe) return loupe_;
    if (who == Who::Readout || who == Who::Gap) return live_;
    return {g_floor.moves, g_floor.ticks};
  }
  void bringForward(Who who) {
    zk::ui::MenuItem& item = app_.frmMnu.mnuRuler;
    const bool overlay = who != Who::Floor && who != Who::Nobody;
    const bool ruler = who == Who::Ruler || who == Who::Kept;
    if (item.checked() != ruler) item.click();
    scale_.skKept.setItems(who == Who::Kept ? kept_ : std::vector<zk::ui::SketchItem>{});
    if (app_.options.loupeShown != (who == Who::Loupe)) zk::ToggleLoupe(app_);
    app_.options.liveReadout = who == Who::Readout;
    app_.options.gapTrace = who == Who::Gap;
    zk::UpdateLiveAids(app_);
    if (overlay) {
      KillTimer(g_floor.hwnd, 1);
      scale_.setTopmostInPlace();
      // Above the overlay again.
      if (who == Who::Loupe) zk::UpdateLoupe(app_, true);
    } else {
      SetWindowPos(g_floor.hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      if (who == Who::Floor)
        SetTimer(g_floor.hwnd, 1, 10, nullptr);
      else
        KillTimer(g_floor.hwnd, 1);
    }
    RunFor(300);
  }

  zk::App& app_;
  zk::FrmScale& scale_;
  std::vector<zk::ui::SketchItem> kept_;
  Counters ruler_, loupe_, live_;
};

// Kept measurements as the overlay draws them, spread over the area: straight,
// level and upright distances with a tick across each end, a label with the
// distance on a plate beside the line and a plate with the number.
std::vector<zk::ui::SketchItem> KeptMeasurements(
    int count, const RECT& area, const std::function<zk::ui::TextExtent(const std::string&)>& extent) {
  constexpr zk::ui::Colour kInk = 0x0000FF, kPlate = 0x202020, kText = 0xFFFFFF;
  constexpr int kInset = 3, kTick = 4;
  const int columns = 20, rows = (count + columns - 1) / columns;
  const int cellX = (area.right - area.left) / columns, cellY = (area.bottom - area.top) / std::max(rows, 1);
  std::vector<zk::ui::SketchItem> items;
  for (int i = 0; i < count; ++i) {
    zk::ui::SketchItem item;
    item.id = i + 1;
    const int left = area.left + (i % columns) * cellX + 4, top = area.top + (i / columns) * cellY + 4;
    const zk::PixelPoint a{left, top + cellY / 3};
    zk::PixelPoint b;
    switch (i % 3) {
      case 0:  // level
        b = {left + cellX * 2 / 3, a.y};
        item.segments.push_back({a, b, 1, kInk});
        item.segments.push_back({{a.x, a.y - kTick}, {a.x, a.y + kTick}, 1, kInk});
        item.segments.push_back({{b.x, b.y - kTick}, {b.x, b.y + kTick}, 1, kInk});
        break;
      case 1:  // upright
        b = {a.x, top + cellY - 8};
        item.segments.push_back({a, b, 1, kInk});
        item.segments.push_back({{a.x - kTick, a.y}, {a.x + kTick, a.y}, 1, kInk});
        item.segments.push_back({{b.x - kTick, b.y}, {b.x + kTick, b.y}, 1, kInk});
        break;
      default:  // slanted
        b = {left + cellX * 2 / 3, top + cellY - 8};
        item.segments.push_back({a, b, 1, kInk});
        item.segments.push_back({{a.x - kTick, a.y + kTick}, {a.x + kTick, a.y - kTick}, 1, kInk});
        item.segments.push_back({{b.x - kTick, b.y + kTick}, {b.x + kTick, b.y - kTick}, 1, kInk});
        break;
    }
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    char label[32];
    std::snprintf(label, sizeof label, "%.1f [Pixel]", length);
    const zk::ui::TextExtent e = extent(label);
    const zk::PixelPoint at{(a.x + b.x) / 2 + 6, (a.y + b.y) / 2 + 6};
    item.plates.push_back({{at.x, at.y, at.x + e.width + 2 * kInset, at.y + e.height + 2 * kInset},
                           label,
                           kText,
                           kPlate,
                           kInset,
                           1.0});
    const std::string number = std::to_string(i + 1);
    const zk::ui::TextExtent n = extent(number);
    item.plates.push_back(
        {{a.x - n.width - 2 * kInset - 2, a.y - n.height - 2 * kInset - 2, a.x - 2, a.y - 2},
         number,
         kText,
         kPlate,
         kInset,
         1.0});
    items.push_back(std::move(item));
  }
  return items;
}

// The loupe shown and still, its window moved a pixel back and forth by bare
// SetWindowPos calls and nothing else: what following the pointer costs the
// window system whatever the program does (bench/server_requests.py counts
// the requests between the marks).
void MoveTheLoupesWindow(zk::App& app, int moves) {
  if (!app.options.loupeShown) zk::ToggleLoupe(app);
  zk::UpdateLoupe(app, true);
  app.frmLoupe.tmrFollow.setRunning(false);
  RunFor(300);
  HWND loupe = reinterpret_cast<HWND>(app.frmLoupe.handle());
  RECT at{};
  GetWindowRect(loupe, &at);
  MarkTrace("window", false, "begin");
  for (int i = 0; i < moves; ++i)
    SetWindowPos(loupe, nullptr, at.left + (i & 1), at.top, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
  MarkTrace("window", false, "end");
  RunFor(300);
  zk::ToggleLoupe(app);
}

double PerSecond(double value, const Tally& t) { return t.seconds > 0 ? value / t.seconds : 0; }
double Per(double value, long long count) { return count > 0 ? value / static_cast<double>(count) : 0; }
double Ratio(double a, double b) { return b != 0 ? a / b : 0; }

void PrintRow(const char* what, double baseValue, double subjectValue, const char* unit) {
  std::printf("  %-36s %10.2f %10.2f %8.2fx  %s\n", what, baseValue, subjectValue,
              Ratio(subjectValue, baseValue), unit);
}

// A tick's cost above what the system spends meanwhile with nobody ticking.
double PerTickAboveIdle(double value, const Tally& t, double idlePerSecond) {
  const double ticksPerSecond = PerSecond(static_cast<double>(t.ticks), t);
  return ticksPerSecond > 0 ? (PerSecond(value, t) - idlePerSecond) / ticksPerSecond : 0;
}

// What one tick, or one pointer move, costs each of the two.
void PrintShares(const Tally& b, const Tally& s, bool server, const char* per, long long Tally::*unit) {
  const auto n = [](long long v) { return static_cast<double>(v); };
  char what[64];
  std::snprintf(what, sizeof what, "CPU %s", per);
  PrintRow(what, Per(b.costs.cpuMs, b.*unit), Per(s.costs.cpuMs, s.*unit), "ms");
  std::snprintf(what, sizeof what, "messages %s", per);
  PrintRow(what, Per(n(b.messages.all()), b.*unit), Per(n(s.messages.all()), s.*unit), "");
  std::snprintf(what, sizeof what, "context switches %s", per);
  PrintRow(what, Per(n(b.costs.switches), b.*unit), Per(n(s.costs.switches), s.*unit), "");
  if (!server) return;
  PrintRow("  wineserver CPU", Per(b.costs.serverCpuMs, b.*unit), Per(s.costs.serverCpuMs, s.*unit), "ms");
  PrintRow("  wineserver context switches", Per(n(b.costs.serverSwitches), b.*unit),
           Per(n(s.costs.serverSwitches), s.*unit), "");
}

void PrintPace(const Subject& base, const Subject& subject, const Tally& idle, bool moving) {
  const Tally& b = moving ? base.moving : base.resting;
  const Tally& s = moving ? subject.moving : subject.resting;
  const bool server = b.costs.serverCpuMs >= 0 && b.costs.serverSwitches >= 0;
  const auto n = [](long long v) { return static_cast<double>(v); };
  std::printf("%-16s (%.1f s each):                 %10s %10s    ratio\n",
              moving ? "pointer moving" : "pointer at rest", b.seconds, base.name, subject.name);
  PrintRow("mouse moves seen", PerSecond(n(b.moves), b), PerSecond(n(s.moves), s), "/s");
  PrintRow("ticks", PerSecond(n(b.ticks), b), PerSecond(n(s.ticks), s), "/s");
  PrintRow("paints", PerSecond(n(b.messages.paints), b), PerSecond(n(s.messages.paints), s), "/s");
  PrintRow("other messages", PerSecond(n(b.messages.others), b), PerSecond(n(s.messages.others), s), "/s");
  PrintRow("CPU", PerSecond(b.costs.cpuMs, b), PerSecond(s.costs.cpuMs, s), "ms/s");
  PrintRow("context switches", PerSecond(n(b.costs.switches), b), PerSecond(n(s.costs.switches), s), "/s");
  if (server) {
    PrintRow("wineserver CPU", PerSecond(b.costs.serverCpuMs, b), PerSecond(s.costs.serverCpuMs, s), "ms/s");
    PrintRow("wineserver context switches", PerSecond(n(b.costs.serverSwitches), b),
             PerSecond(n(s.costs.serverSwitches), s), "/s");
  }
  if (moving) {
    PrintShares(b, s, server, "a pointer move", &Tally::moves);
    PrintShares(b, s, server, "a tick", &Tally::ticks);
    return;
  }
  PrintRow("context switches a tick", Per(n(b.costs.switches), b.ticks), Per(n(s.costs.switches), s.ticks),
           "");
  PrintRow("  and the wineserver's", Per(n(b.costs.serverSwitches), b.ticks),
           Per(n(s.costs.serverSwitches), s.ticks), "");
  // A resting overlay ticks a tenth as often as the floor: what goes on
  // anyway weighs ten times as much on each of its ticks.
  std::printf("  nobody ticking: CPU %.2f ms/s, %.2f context switches/s", PerSecond(idle.costs.cpuMs, idle),
              PerSecond(n(idle.costs.switches), idle));
  if (server)
    std::printf(", wineserver CPU %.2f ms/s, %.2f switches/s", PerSecond(idle.costs.serverCpuMs, idle),
                PerSecond(n(idle.costs.serverSwitches), idle));
  std::printf("\n");
  PrintRow("context switches a tick above that",
           PerTickAboveIdle(n(b.costs.switches), b, PerSecond(n(idle.costs.switches), idle)),
           PerTickAboveIdle(n(s.costs.switches), s, PerSecond(n(idle.costs.switches), idle)), "");
  if (server)
    PrintRow("  and the wineserver's",
             PerTickAboveIdle(n(b.costs.serverSwitches), b, PerSecond(n(idle.costs.serverSwitches), idle)),
             PerTickAboveIdle(n(s.costs.serverSwitches), s, PerSecond(n(idle.costs.serverSwitches), idle)),
             "");
}

// --- the picture ---

struct Memory {
  double commitMb = -1;
  double residentMb = -1;
};

// The process's commit charge, and under Wine its resident set as the host counts it.
Memory MemoryNow() {
  Memory m;
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof(counters);
  if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)))
    m.commitMb = static_cast<double>(counters.PagefileUsage) / (1024.0 * 1024.0);
  static const std::string self = zk::bench::FindOwnProcessDir();
  if (!self.empty()) {
    std::ifstream in(self + "status");
    std::string line;
    while (std::getline(in, line))
      if (line.rfind("VmRSS:", 0) == 0) m.residentMb = std::atof(line.substr(6).c_str()) / 1024.0;
  }
  return m;
}

double Milliseconds(int rounds, const std::function<void()>& round) {
  return zk::bench::MicrosecondsPerRound(rounds, [&](int) { round(); }) / 1000.0;
}

void BenchPicture(zk::App& app, int rounds) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(info.bmiHeader), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, dib);
  BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);  // the first one warms the caches
  const double bare = Milliseconds(rounds, [&] {
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    GdiFlush();
  });
  SelectObject(memory, old);
  DeleteObject(dib);
  const double bareWithDib = Milliseconds(rounds, [&] {
    void* b = nullptr;
    HBITMAP d = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &b, nullptr, 0);
    HGDIOBJ o = SelectObject(memory, d);
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    GdiFlush();
    SelectObject(memory, o);
    DeleteObject(d);
  });
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);

  const std::vector<zk::PixelRect> screenArea{{0, 0, width, height}};
  const double read = Milliseconds(rounds, [&] { zk::win32::ReadScreen(screenArea); });
  const bool composed = zk::win32::ScreenIsComposed();
  const double settle = Milliseconds(rounds, [composed] { zk::win32::LetTheScreenSettle(composed); });
  const double take = Milliseconds(rounds, [&] { app.services.takeScreenPicture(screenArea); });
  const double retake = Milliseconds(rounds, [&] { zk::RetakeOverlayPicture(app); });

  std::printf("screen picture, %dx%d, %d rounds (%s):\n", width, height, rounds,
              composed ? "composed desktop: DwmFlush" : "no compositor: a pause for repaints");
  std::printf("  bare BitBlt into a ready DIB            %8.2f ms\n", bare);
  std::printf("  the same with the DIB made and freed    %8.2f ms\n", bareWithDib);
  std::printf(
      "  the picture read (DIB, BitBlt, flush)   %8.2f ms   %.2fx the bare BitBlt into a new DIB,\n"
      "                                                      %.2fx into a ready one\n",
      read, Ratio(read, bareWithDib), Ratio(read, bare));
  std::printf("  the screen settling first               %8.2f ms\n", settle);
  std::printf("  a picture taken (settle and read)       %8.2f ms\n", take);
  std::printf("  a retake, the overlay stepping aside    %8.2f ms   %.2f ms more than a take\n", retake,
              retake - take);

  const Memory before = MemoryNow();
  Memory held;
  {
    std::optional<zk::Picture> picture = app.services.takeScreenPicture(screenArea);
    held = MemoryNow();
  }
  const Memory after = MemoryNow();
  std::printf(
      "  memory (a picture is %.1f MB):            commit %.1f MB, %.1f MB holding it, %.1f MB after\n",
      width * height * 4.0 / (1024 * 1024), before.commitMb, held.commitMb, after.commitMb);
  if (before.residentMb >= 0)
    std::printf(
        "                                          resident %.1f MB, %.1f MB holding it, %.1f MB after\n",
        before.residentMb, held.residentMb, after.residentMb);
}

// --- the snap rule ---

// What a rule over the picture costs a point: time, the most picture reads,
// and allocations, for points on plain ground, near a rectangle's edges and
// inside it.
struct RuleCosts {
  double us = 0;
  int mostReads = 0;
  long long allocations = 0;
  long long checksum = 0;
};

template <class Rule>
RuleCosts BenchRule(int points, Rule rule) {
  zk::Picture picture = zk::Picture::Filled(1920, 1080, 0xFFFFFF);
  for (int y = 300; y < 700; ++y)
    for (int x = 500; x < 1100; ++x) picture.set(x, y, 0x202020);
  int reads = 0;
  zk::PictureView view = picture.view();
  view.countReadsIn(&reads);
  RuleCosts costs;
  costs.us = zk::bench::MicrosecondsPerRound(points, [&](int i) {
    reads = 0;
    const long long before = g_allocations.load(std::memory_order_relaxed);
    costs.checksum += rule(view, zk::PixelPoint{480 + (i * 7) % 700, 280 + (i * 13) % 460}, reads);
    costs.allocations += g_allocations.load(std::memory_order_relaxed) - before;
  });
  return costs;
}

void BenchSnap(int clicks) {
  const zk::SnapOptions options;
  int most = 0;
  const RuleCosts c =
      BenchRule(clicks, [&](const zk::PictureView& view, zk::PixelPoint at, const int& reads) {
        const zk::PixelPoint p = zk::SnapToEdges(view, at, options);
        most = std::max(most, reads);
        return p.x + p.y;
      });
  std::printf("snap rule, %d clicks, T %d, R %d:\n", clicks, options.tolerance, options.radius);
  std::printf("  %.3f us a click (reads counted), at most %d reads a click on both axes (%d allowed),\n",
              c.us, most, 2 * (2 * options.radius + 3));
  std::printf("  %lld allocations in all the clicks (checksum %lld)\n", c.allocations, c.checksum % 10);
}

// The gap tracer reads each pixel of its spans once: its reads against the
// spans' length, at most one more.
void BenchGap(int traces) {
  int most = 0, overBound = 0;
  const RuleCosts c =
      BenchRule(traces, [&](const zk::PictureView& view, zk::PixelPoint at, const int& reads) {
        const std::optional<zk::GapSpans> s = zk::TraceGap(view, at, zk::SnapOptions::kDefaultTolerance);
        if (!s) return 0;
        const int spans = (s->right.at - s->left.at) + (s->bottom.at - s->top.at);
        most = std::max(most, reads);
        if (reads > spans + 1) ++overBound;
        return s->left.at + s->top.at;
      });
  std::printf("gap tracer, %d traces, T %d:\n", traces, zk::SnapOptions::kDefaultTolerance);
  std::printf(
      "  %.3f us a trace (reads counted), at most %d reads a trace, %d traces over the spans' length + 1\n",
      c.us, most, overBound);
  std::printf("  %lld allocations in all the traces (checksum %lld)\n", c.allocations, c.checksum % 10);
}

// --- the overlay's memory ---

void PrintMemoryRow(const char* what, double before, double during, const char* state, double after) {
  std::printf("  %-30s %7.1f MB before, %7.1f MB %s (%+.1f), %7.1f MB after (%+.1f)\n", what, before, during,
              state, during - before, after, after - before);
}

// What the overlay holds while it is open, with the ruler and the loupe shown
// and painted, and that it gives all of it back when it closes, from before
// its first opening on; beside what
// Wine itself keeps for a plain full-screen layered window (the floor's): a
// surface of the window's size in the process, where Windows keeps one
// outside it. The commit charge counts what Windows code allocates; under
// Wine the window system's own memory (bitmaps among it) lives outside it and
// only the resident set shows it.
void BenchOverlayMemory(zk::App& app, int rounds) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  const double screenMb = width * height * 4.0 / (1024 * 1024);
  RunFor(500);
  const Memory closed = MemoryNow();
  CreateFloor();
  RunFor(500);
  const Memory floorShown = MemoryNow();
  DestroyWindow(g_floor.hwnd);
  g_floor.hwnd = nullptr;
  RunFor(500);
  const Memory floorGone = MemoryNow();
  std::printf("memory (a screen of 32-bit pixels is %.1f MB):\n", screenMb);
  PrintMemoryRow("the floor's window, commit", closed.commitMb, floorShown.commitMb, "shown",
                 floorGone.commitMb);
  if (closed.residentMb >= 0)
    PrintMemoryRow("               resident", closed.residentMb, floorShown.residentMb, "shown",
                   floorGone.residentMb);
  app.settings.rulerShown = 1;
  app.options.loupeShown = true;
  Memory first, held, after;
  for (int round = 0; round < rounds; ++round) {
    const Memory before = MemoryNow();
    if (round == 0) first = before;
    SetCursorPos(kPointerX, kPointerY);
    zk::OpenOverlay(app);
    RunFor(800);
    held = MemoryNow();
    zk::CloseOverlay(app);
    RunFor(500);
    after = MemoryNow();
    char what[64];
    std::snprintf(what, sizeof what, "the overlay (%d), commit", round + 1);
    PrintMemoryRow(what, before.commitMb, held.commitMb, "open", after.commitMb);
    if (before.residentMb >= 0)
      PrintMemoryRow("               resident", before.residentMb, held.residentMb, "open", after.residentMb);
  }
  std::printf("  open, the ruler and the loupe shown: the picture is %.1f MB; beyond it %+.1f MB of commit",
              screenMb, held.commitMb - first.commitMb - screenMb);
  if (first.residentMb >= 0)
    std::printf(", %+.1f MB resident", held.residentMb - first.residentMb - screenMb);
  std::printf("\n  closed again after %d openings: %+.1f MB of commit, %+.1f MB resident against the first\n",
              rounds, after.commitMb - first.commitMb, after.residentMb - first.residentMb);
}
// What the overlay and the floor cover, and where the pointer sweeps.
void PrintEveryMonitor(zk::App& app) {
  std::printf("every monitor:");
  for (const zk::Monitor& m : app.services.monitors())
    std::printf(" %dx%d at (%d, %d)%s;", m.bounds.right - m.bounds.left, m.bounds.bottom - m.bounds.top,
                m.bounds.left, m.bounds.top, m.primary ? " (primary)" : "");
  std::printf("\n  the overlay covers");
  for (const zk::PixelRect& r : app.overlayScreens.covered)
    std::printf(" %dx%d at (%d, %d);", r.right - r.left, r.bottom - r.top, r.left, r.top);
  RECT window{};
  GetWindowRect(reinterpret_cast<HWND>(app.frmScale.handle()), &window);
  std::printf(" its window %ldx%ld at (%ld, %ld)\n", window.right - window.left, window.bottom - window.top,
              window.left, window.top);
  std::printf(
      "  the floor spans the virtual screen, %ldx%ld at (%ld, %ld); the pointer sweeps (%ld, %ld) to "
      "(%ld, %ld) and back, %d moves a way\n",
      g_extent.floor.right - g_extent.floor.left, g_extent.floor.bottom - g_extent.floor.top,
      g_extent.floor.left, g_extent.floor.top, g_extent.from.x, g_extent.from.y, g_extent.to.x, g_extent.to.y,
      g_extent.steps);
}
}  // namespace

int main(int argc, char** argv) {
  const int phaseMs = argc > 1 ? std::atoi(argv[1]) : 3000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 2;
  // "pace": the phases only (bench/server_requests.py traces them); "all":
  // over every monitor, the phases only too.
  bool paceOnly = false, all = false;
  for (int i = 3; i < argc; ++i) {
    paceOnly = paceOnly || std::string(argv[i]) == "pace";
    all = all || std::string(argv[i]) == "all";
  }
  paceOnly = paceOnly || all;
  auto backend = zk::CreateBackend();
  zk::ui::Desktop desktop(backend->windows(), backend->services());
  zk::App app(desktop);
  zk::WireProgram(app);
  app.settings.scaleAlpha = 80;
  app.settings.pointWidth = 1;
  app.settings.rulerColour = 4;
  app.frmMain.txtHosei.setText("1.00");
  g_extent = all ? EveryMonitorExtent(app.services.monitors()) : PrimaryExtent();
  if (all) {
    app.options.screens = zk::ScreenChoice::All;
    // The X root's corner is the virtual screen's.
    char root[64];
    std::snprintf(root, sizeof root, "ROOT %ld %ld", g_extent.floor.left, g_extent.floor.top);
    TellMover(root);
  }
  // Before the overlay has ever been open.
  if (!paceOnly) BenchOverlayMemory(app, 3);
  app.settings.rulerShown = 0;
  app.options.loupeShown = false;
  SetCursorPos(kPointerX, kPointerY);
  zk::OpenOverlay(app);
  if (all) PrintEveryMonitor(app);
  // Marker 0 waits for marker 1: the readout shows the distance to the pointer.
  zk::ScaleMouseDown(app, zk::ui::kLeftButton, {kPointerX - 300, kPointerY - 150});
  CreateFloor();
  constexpr int kKept = 200;
  RECT covered{};
  GetClientRect(reinterpret_cast<HWND>(app.frmScale.handle()), &covered);
  PaceBench bench(app, KeptMeasurements(kKept, covered, [&](const std::string& text) {
                    return backend->windows().textExtent(text);
                  }));

  Subject floor{"floor", {}, {}}, ruler{"ruler", {}, {}}, loupe{"loupe", {}, {}};
  Subject kept{"kept", {}, {}};
  Subject readout{"readout", {}, {}}, gap{"gap", {}, {}};
  Tally idle;
  for (int round = 0; round < rounds; ++round) {
    bench.phase(Who::Floor, true, phaseMs, floor.moving);
    bench.phase(Who::Ruler, true, phaseMs, ruler.moving);
    bench.phase(Who::Kept, true, phaseMs, kept.moving);
    bench.phase(Who::Loupe, true, phaseMs, loupe.moving);
    bench.phase(Who::Readout, true, phaseMs, readout.moving);
    bench.phase(Who::Gap, true, phaseMs, gap.moving);
  }
  for (int round = 0; round < rounds; ++round) {
    bench.phase(Who::Floor, false, phaseMs, floor.resting);
    bench.phase(Who::Ruler, false, phaseMs, ruler.resting);
    bench.phase(Who::Kept, false, phaseMs, kept.resting);
    bench.phase(Who::Loupe, false, phaseMs, loupe.resting);
    bench.phase(Who::Readout, false, phaseMs, readout.resting);
    bench.phase(Who::Gap, false, phaseMs, gap.resting);
    bench.phase(Who::Nobody, false, phaseMs, idle);
  }
  TellMover("QUIT");
  std::printf(
      "pace%s: the floor, the overlay's ruler (alone and with measurements kept), its loupe, the live "
      "readout and the gap trace, %d phases of "
      "%.1f s "
      "each, alternating\n",
      all ? " over every monitor" : "", rounds, phaseMs / 1000.0);
  std::printf("the ruler against the floor:\n");
  PrintPace(floor, ruler, idle, true);
  PrintPace(floor, ruler, idle, false);
  std::printf("the ruler with %d measurements kept on the screen against the floor:\n", kKept);
  PrintPace(floor, kept, idle, true);
  PrintPace(floor, kept, idle, false);
  std::printf("the ruler with %d measurements kept against the ruler with none:\n", kKept);
  PrintPace(ruler, kept, idle, true);
  PrintPace(ruler, kept, idle, false);
  std::printf("the loupe (the ruler off) against the ruler:\n");
  PrintPace(ruler, loupe, idle, true);
  PrintPace(ruler, loupe, idle, false);
  std::printf("the live readout (the ruler off) against the ruler:\n");
  PrintPace(ruler, readout, idle, true);
  PrintPace(ruler, readout, idle, false);
  std::printf("the gap trace (the ruler off) against the ruler:\n");
  PrintPace(ruler, gap, idle, true);
  PrintPace(ruler, gap, idle, false);

  KillTimer(g_floor.hwnd, 1);
  DestroyWindow(g_floor.hwnd);
  g_floor.hwnd = nullptr;
  if (paceOnly) MoveTheLoupesWindow(app, 50);
  if (!paceOnly) {
    BenchPicture(app, 10);
    BenchSnap(200000);
    BenchGap(20000);
  }
  zk::CloseOverlay(app);
  return 0;
}
