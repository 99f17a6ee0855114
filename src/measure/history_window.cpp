#include "measure/history_window.h"

#include <optional>
#include <utility>

#include "platform/twips.h"
#include "program/app.h"
#include "program/markers.h"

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

// The selected rows, or all when none is selected.
void CopyRows(App& app) {
  const std::string text = HistoryCopyText(app.history.entries(), app.frmHistory.lvwHistory.selectedRows());
  // A clipboard another program holds is left as it is, as the result window does.
  if (app.services.clipboardClear()) app.services.clipboardSetText(text);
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
  app.history.clear();
  app.historyChanged = true;
  if (app.frmHistory.loaded()) app.frmHistory.lvwHistory.clear();
}

std::string HistoryFilePath(const App& app) { return app.appState.appDir + kHistoryFileName; }

}  // namespace

void RecordResult(App& app, ResultKind kind, const std::string& value, const std::vector<TwipPoint>& points) {
  const ScreenMetrics screen = app.services.screen();
  std::vector<PixelPoint> pixels;
  for (const TwipPoint& p : points)
    pixels.push_back({TwipsToPixels(p.x, screen.twipsPerPixelX), TwipsToPixels(p.y, screen.twipsPerPixelY)});
  HistoryEntry entry{HistoryTimeText(app.services.localTime()), ResultKindText(kind), value,
                     HistoryPointsText(pixels)};
  app.historyChanged = true;
  const bool full = app.history.entries().size() >= kHistoryLimit;
  app.history.append(entry);
  if (!app.frmHistory.loaded()) return;
  // The oldest row gives way as the oldest entry did.
  if (full) {
    ShowAllRows(app);
  } else {
    app.frmHistory.lvwHistory.addRow(RowOf(entry));
  }
}

void OpenHistoryWindow(App& app) {
  FrmHistory& f = app.frmHistory;
  if (f.loaded() && f.visible()) {
    app.desktop.windows().setForegroundWindow(f);
    return;
  }
  f.load();
  if (!f.loaded()) return;
  ShowAllRows(app);
  f.centreOnScreen();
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
  f.cmdClose.onClick = [&f] { f.unload(); };
}

void ReadHistoryFile(App& app) {
  const std::string path = HistoryFilePath(app);
  if (!app.services.fileExists(path)) return;
  std::optional<std::string> bytes = app.services.readFileBytes(path, kHistoryFileLimit);
  if (!bytes) {
    app.historyFileUnreadable = true;
    return;
  }
  app.history.assign(ReadHistoryCsv(*bytes));
}

void WriteHistoryFile(App& app) {
  // Nothing new: the file (or its absence) stays as it is.
  if (!app.historyChanged || app.historyFileUnreadable) return;
  app.services.replaceFileBytes(HistoryFilePath(app), HistoryCsv(app.history.entries()));
}

}  // namespace zk
