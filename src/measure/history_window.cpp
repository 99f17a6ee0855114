#include "measure/history_window.h"

#include <optional>
#include <utility>

#include "measure/copy_format.h"
#include "platform/twips.h"
#include "program/app.h"
#include "program/markers.h"
#include "program/monitor_placement.h"

namespace zk {

namespace {

constexpr const char* kClearQuestion = "計測履歴をすべて消去しますか？";
constexpr const char* kSaveFailed = "ファイルを保存できませんでした。";

ui::ListRow RowOf(const HistoryEntry& e) { return {e.time, e.kind, e.value, e.points}; }

void ShowAllRows(App& app) {
  std::vector<ui::ListRow> rows;
  rows.reserve(app.history.entries().size());
  for (const HistoryEntry& e : app.history.entries()) rows.push_back(RowOf(e));
  app.frmHistory.lvwHistory.setRows(std::move(rows));
}

// The selected rows, or all when none is selected: a table, or with a
// template of the user's each row as the clipboard got it.
void CopyRows(App& app) {
  const std::vector<int> rows = app.frmHistory.lvwHistory.selectedRows();
  const std::string text = CopyFormatsSet(app.options)
                               ? HistoryCopyLines(app.options, app.history.entries(), rows)
                               : HistoryCopyText(app.history.entries(), rows);
  // A clipboard another program holds is left as it is, as the result window does.
  if (app.services.clipboardClear()) app.services.clipboardSetText(text);
}

// The selected rows, or all when none is selected, back on the overlay.
void ShowRowsOnScreen(App& app) {
  const HistoryEntries& entries = app.history.entries();
  const std::vector<int>& rows = app.frmHistory.lvwHistory.selectedRows();
  std::vector<HistoryEntry> chosen;
  if (rows.empty()) {
    chosen.assign(entries.begin(), entries.end());
  } else {
    for (const int row : rows)
      if (row >= 0 && static_cast<std::size_t>(row) < entries.size())
        chosen.push_back(entries[static_cast<std::size_t>(row)]);
  }
  if (chosen.empty()) return;
  app.requests.showOnScreen(chosen);
}

void SaveAsCsv(App& app) {
  SaveFileRequest request;
  request.title = "CSVで保存";
  request.fileName = "計測履歴.csv";
  request.filterName = "CSV ファイル (*.csv)";
  request.pattern = "*.csv";
  request.defaultExtension = "csv";
  std::optional<std::string> path;
  {
    const ModalShown shown(app);
    path = app.desktop.windows().chooseSaveFile(&app.frmHistory, request);
  }
  if (!path) return;
  if (!app.services.replaceFileBytes(*path, HistoryCsv(app.history.entries())))
    app.showMessage(kSaveFailed, MessageIcon::Warning);
}

void ClearHistory(App& app) {
  if (app.showMessage(kClearQuestion, MessageIcon::Question, MessageButtons::YesNoCancel) != kAnswerYes)
    return;
  ClearHistoryFile(app);
  if (app.frmHistory.loaded()) app.frmHistory.lvwHistory.clear();
}

}  // namespace

void RecordResult(App& app, ResultKind kind, const std::string& value, const std::vector<TwipPoint>& points,
                  std::string_view note) {
  const ScreenMetrics screen = app.services.screen();
  std::vector<PixelPoint> pixels;
  for (const TwipPoint& p : points) pixels.push_back(ScreenPixelOf(screen, p));
  HistoryEntry entry{HistoryTimeText(app.services.localTime()), ResultKindText(kind), value,
                     HistoryPointsText(pixels)};
  if (!note.empty()) (entry.points += ' ') += note;
  app.kept.resultShown(entry);
  const bool full = app.history.entries().size() >= kHistoryLimit;
  app.history.append(entry);
  if (app.frmHistory.loaded()) {
    // The oldest row gives way as the oldest entry did.
    if (full) {
      ShowAllRows(app);
    } else {
      app.frmHistory.lvwHistory.addRow(RowOf(entry));
    }
  }
  // Listed first: what a failure says, while its message shows, is in the window already.
  WriteResult(app, std::move(entry));
}

void OpenHistoryWindow(App& app) {
  FrmHistory& f = app.frmHistory;
  if (f.loaded() && f.visible()) {
    app.desktop.windows().setForegroundWindow(f);
    return;
  }
  f.load();
  if (!f.loaded()) return;
  ListHistoryFile(app);
  ShowAllRows(app);
  CentreOnMonitorOf(f, app.services.cursorPos());
  f.show();
  // Above the top-most overlay it may be opened from.
  f.setTopmostInPlace();
}

void WireHistoryWindow(App& app) {
  FrmMnu& m = app.frmMnu;
  m.mnuHistory.onClick = [&app] { OpenHistoryWindow(app); };
  m.mnuHistory2.onClick = [&app] { OpenHistoryWindow(app); };
  FrmHistory& f = app.frmHistory;
  f.cmdCopy.onClick = [&app] { CopyRows(app); };
  f.cmdSave.onClick = [&app] { SaveAsCsv(app); };
  f.cmdClear.onClick = [&app] { ClearHistory(app); };
  f.cmdShow.onClick = [&app] { ShowRowsOnScreen(app); };
  f.cmdClose.onClick = [&f] { f.unload(); };
}

}  // namespace zk
