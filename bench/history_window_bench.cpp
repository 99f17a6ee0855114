// Opening the program's history window on the real Win32 backend, the way
// "計測履歴..." in its menus opens it, with an empty history and with a full
// one (1000 entries), side by side: from the command until the window is
// shown and every part of it painted, then closing it with "閉じる". Beside
// them the floor: a bare top-level window with a virtual report-view list of
// the same size, columns and font, no program around it, empty and with
// 1000 rows, so what the list view itself costs shows apart from what the
// program adds.
//
// Arguments: rounds (default 15), then optionally one case to run alone
// (history-empty, history-full, bare-empty, bare-full) or those whose
// names begin so (history, bare), for a profiler.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/wiring.h"
#include "bench_timing.h"
#include "measure/history.h"
#include "measure/history_window.h"
#include "platform/backend.h"
#include "platform/twips.h"
#include "platform/ui/desktop.h"
#include "platform/win32/fonts.h"
#include "platform/win32/text.h"
#include "platform/win32/windows_headers.h"
#include "program/app.h"

namespace {

using zk::bench::Clock;
using zk::bench::Painted;

// Entries as measuring makes them: every kind, values with their units,
// two points or three.
std::vector<zk::HistoryEntry> Entries(int n) {
  static const char* const kinds[] = {"2点間", "X座標", "Y座標", "角度", "半径"};
  static const char* const units[] = {" [mm]", " [mm]", " [Pixel]", " [度]", " [mm]"};
  std::vector<zk::HistoryEntry> entries;
  for (int i = 0; i < n; ++i) {
    const int k = i % 5;
    char time[32], value[32], points[64];
    std::snprintf(time, sizeof time, "2025-01-%02d %02d:%02d:%02d", 1 + i / 100 % 28, i / 60 % 24, i % 60,
                  (i * 7) % 60);
    std::snprintf(value, sizeof value, "%d.%04d", 12 + i % 300, (i * 4567) % 10000);
    if (k == 4)
      std::snprintf(points, sizeof points, "(%d, 200) (%d, 340) (%d, 480)", 100 + i, 400 + i, 100 + i);
    else
      std::snprintf(points, sizeof points, "(%d, 200) (%d, %d)", 100 + i % 800, 1100 + i % 700,
                    200 + i % 600);
    entries.push_back({time, kinds[k], std::string(value) + units[k], points});
  }
  return entries;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

double MicrosecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The floor: a plain window and its list, as a Win32 program without the
// ui model would make them.
class BareList {
 public:
  explicit BareList(const zk::HistoryEntries& entries) {
    for (const zk::HistoryEntry& e : entries)
      texts_.push_back({zk::win32::Widen(e.time), zk::win32::Widen(e.kind), zk::win32::Widen(e.value),
                        zk::win32::Widen(e.points)});
    static bool registered = false;
    if (!registered) {
      WNDCLASSW wc{};
      wc.lpfnWndProc = &Proc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
      wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
      wc.lpszClassName = L"ZelkoraBareList";
      RegisterClassW(&wc);
      registered = true;
    }
  }

  // Made, filled and shown as frmHistory is: 8400 x 5400 twips, the list
  // 8040 x 4080 at 120, 120.
  void open(double twipsPerPixel, HFONT font) {
    auto px = [twipsPerPixel](int twips) { return zk::TwipsToPixels(twips, twipsPerPixel); };
    RECT r{0, 0, px(8400), px(5400)};
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    AdjustWindowRect(&r, style, FALSE);
    window_ = CreateWindowExW(0, L"ZelkoraBareList", L"計測履歴", style, 200, 200, r.right - r.left,
                              r.bottom - r.top, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    list_ = CreateWindowExW(
        WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, px(120), px(120),
        px(8040), px(4080), window_, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    const wchar_t* captions[] = {L"時刻", L"種類", L"値", L"点"};
    const int widths[] = {2100, 900, 1800, 2880};
    for (int i = 0; i < 4; ++i) {
      LVCOLUMNW column{};
      column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
      column.pszText = const_cast<wchar_t*>(captions[i]);
      column.cx = px(widths[i]);
      column.iSubItem = i;
      SendMessageW(list_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
    SendMessageW(list_, LVM_SETITEMCOUNT, texts_.size(), LVSICF_NOSCROLL);
    ShowWindow(window_, SW_SHOWNORMAL);
  }
  void close() {
    DestroyWindow(window_);
    window_ = list_ = nullptr;
  }
  HWND window() const { return window_; }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE)
      SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<BareList*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg == WM_NOTIFY && self) {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->code == LVN_GETDISPINFOW) {
        LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(lParam)->item;
        if ((item.mask & LVIF_TEXT) && item.iItem >= 0 &&
            static_cast<size_t>(item.iItem) < self->texts_.size() && item.iSubItem >= 0 && item.iSubItem < 4)
          lstrcpynW(item.pszText, self->texts_[static_cast<size_t>(item.iItem)][item.iSubItem].c_str(),
                    item.cchTextMax);
        return 0;
      }
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }

  std::vector<std::vector<std::wstring>> texts_;
  HWND window_ = nullptr;
  HWND list_ = nullptr;
};

struct Case {
  const char* name;
  std::function<void()> prepare;  // untimed
  std::function<HWND()> open;
  std::function<void()> close;
  std::vector<double> opening, closing;
};

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const char* only = argc > 2 ? argv[2] : nullptr;

  auto backend = zk::CreateBackend();
  zk::ui::Desktop desktop(backend->windows(), backend->services());
  zk::App app(desktop);
  zk::WireProgram(app);
  zk::Services& services = app.services;
  // The menus' hidden host, loaded as at start; it keeps the event loop
  // alive when the history window goes.
  app.frmMnu.load();

  const std::vector<zk::HistoryEntry> full = Entries(static_cast<int>(zk::kHistoryLimit));
  zk::History fullHistory;
  fullHistory.assign(full);
  const zk::HistoryEntries none;
  BareList bareEmpty(none), bareFull(fullHistory.entries());
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  const zk::win32::GdiObject<HFONT> font = zk::win32::CreateUiFont(dpi);
  const double twipsPerPixel = 1440.0 / dpi;

  auto history = [&](const char* name, std::vector<zk::HistoryEntry> entries) {
    return Case{name,
                [&app, entries] { app.history.assign(entries); },
                [&app] {
                  app.frmMnu.mnuHistory.click();
                  return reinterpret_cast<HWND>(app.frmHistory.handle());
                },
                [&app] { app.frmHistory.cmdClose.click(); },
                {},
                {}};
  };
  auto bare = [&](const char* name, BareList& list) {
    return Case{name,
                [] {},
                [&list, &font, twipsPerPixel] {
                  list.open(twipsPerPixel, font.get());
                  return list.window();
                },
                [&list] { list.close(); },
                {},
                {}};
  };
  std::vector<Case> cases;
  cases.push_back(history("history-empty", {}));
  cases.push_back(history("history-full", full));
  cases.push_back(bare("bare-empty", bareEmpty));
  cases.push_back(bare("bare-full", bareFull));
  if (only)
    cases.erase(
        std::remove_if(cases.begin(), cases.end(),
                       [only](const Case& c) { return std::strncmp(c.name, only, std::strlen(only)) != 0; }),
        cases.end());
  if (cases.empty()) {
    std::fprintf(stderr, "no case named %s\n", only);
    return 2;
  }

  // One round more, the first, which pays for loading the code and fonts.
  for (int i = 0; i <= rounds; ++i) {
    // Alternating, so that a slower moment of the machine costs each alike.
    for (Case& c : cases) {
      c.prepare();
      auto start = Clock::now();
      Painted(services, c.open());
      const double opening = MicrosecondsSince(start);
      start = Clock::now();
      c.close();
      services.yield();
      const double closing = MicrosecondsSince(start);
      if (i == 0) continue;
      c.opening.push_back(opening);
      c.closing.push_back(closing);
    }
  }

  std::printf("opening the history window until painted, and closing it; %d rounds each\n", rounds);
  std::printf("  %-14s %12s %12s %14s\n", "", "open median", "open min", "close median");
  for (const Case& c : cases)
    std::printf("  %-14s %9.1f us %9.1f us %11.1f us\n", c.name, Median(c.opening), Min(c.opening),
                Median(c.closing));
  if (cases.size() == 4) {
    auto ratio = [&](size_t a, size_t b, double (*f)(const std::vector<double>&)) {
      return f(cases[a].opening) / f(cases[b].opening);
    };
    auto median = [](const std::vector<double>& v) { return Median(v); };
    std::printf("  history window, 1000 entries against none: %.2fx (median), %.2fx (min)\n",
                ratio(1, 0, median), ratio(1, 0, Min));
    std::printf("  bare list, 1000 rows against none:         %.2fx (median), %.2fx (min)\n",
                ratio(3, 2, median), ratio(3, 2, Min));
  }
  if (cases.size() == 2)
    std::printf("  %s against %s: %.2fx (median), %.2fx (min)\n", cases[1].name, cases[0].name,
                Median(cases[1].opening) / Median(cases[0].opening),
                Min(cases[1].opening) / Min(cases[0].opening));
  app.frmMnu.unload();
  return 0;
}
