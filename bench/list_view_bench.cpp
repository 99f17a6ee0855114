// Opening a window with a report-view list on the real Win32 backend, side
// by side: empty, with 10 rows (fewer than fit), with 30 (more than fit, so
// the scroll bar shows) and with 1000 rows of four columns. The rows stay
// in the model and the list asks only for those it shows, so 1000 rows
// should open as fast as 30; what 30 add to an empty list is the drawing of
// a page of rows and of the scroll bar.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "platform/backend.h"
#include "platform/ui/controls.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form.h"

namespace {

using zk::bench::MicrosecondsPerRound;
using zk::bench::Settle;

class ListForm : public zk::ui::Form {
 public:
  explicit ListForm(zk::ui::Desktop& d) : zk::ui::Form(d, "frmHistory"), list(*this, "lvwHistory") {
    borderStyle = zk::ui::BorderStyle::Sizable;
    move(1500, 1500, 9000, 4500);
    list.move(120, 120, 8700, 3600);
    list.setColumns({{"時刻", 2700}, {"種類", 1050}, {"値", 2100}, {"点", 2700}});
    finishDesign();
  }
  zk::ui::ListView list;
};

std::vector<zk::ui::ListRow> Rows(int n) {
  std::vector<zk::ui::ListRow> rows;
  for (int i = 0; i < n; ++i)
    rows.push_back({"2025-01-31 09:05:00", "2点間", std::to_string(24 + i) + ".18745 [mm]",
                    "(100, 200) (1100, " + std::to_string(i) + ")"});
  return rows;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  auto backend = zk::CreateBackend();
  zk::ui::Desktop desktop(backend->windows(), backend->services());
  ListForm form(desktop);
  // A form that stays, so that closing the measured one never ends the loop.
  ListForm keeper(desktop);
  keeper.load();
  zk::Services& services = backend->services();

  const std::vector<std::vector<zk::ui::ListRow>> cases = {Rows(0), Rows(10), Rows(30), Rows(1000)};
  std::vector<std::vector<double>> spent(cases.size());
  // One round more, the first, which pays for loading the list's code.
  for (int i = 0; i <= rounds; ++i) {
    // Interleaved, so that a slower moment of the machine costs each alike.
    for (size_t c = 0; c < cases.size(); ++c) {
      const double us = MicrosecondsPerRound(1, [&](int) {
        form.load();
        form.list.setRows(cases[c]);
        form.show();
        Settle(services, reinterpret_cast<HWND>(form.handle()));
      });
      if (i > 0) spent[c].push_back(us);
      form.unload();
    }
  }
  const double empty = Median(spent[0]), few = Median(spent[1]), page = Median(spent[2]),
               full = Median(spent[3]);
  std::printf("opening a window with a report-view list, median of %d rounds each\n", rounds);
  std::printf("  empty        %9.1f us\n", empty);
  std::printf("  10 rows      %9.1f us   (%.2fx empty)\n", few, few / empty);
  std::printf("  30 rows      %9.1f us   (%.2fx empty)\n", page, page / empty);
  std::printf("  1000 rows    %9.1f us   (%.2fx empty, %.2fx 30 rows)\n", full, full / empty, full / page);
  keeper.unload();
  return 0;
}
