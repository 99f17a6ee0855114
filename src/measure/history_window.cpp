#include "measure/history_window.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "platform/twips.h"
#include "program/app.h"
#include "program/markers.h"
#include "program/monitor_placement.h"

namespace zk {

namespace {

constexpr const char* kClearQuestion = "計測履歴をすべて消去しますか？";
constexpr const char* kSaveFailed = "ファイルを保存できませんでした。";
// Kept copies made within one second of each other.
constexpr int kMaxKeptNameTries = 100;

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

std::string HistoryFilePath(const App& app) { return app.appState.appDir + kHistoryFileName; }

// "History.20250131-090500.csv", or with "-2", "-3", ... when that is taken.
std::optional<std::string> FreeKeptName(App& app) {
  const LocalTime t = app.services.localTime();
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "History.%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  for (int n = 1; n <= kMaxKeptNameTries; ++n) {
    const std::string name = std::string(stamp) + (n == 1 ? "" : "-" + std::to_string(n)) + ".csv";
    if (!app.services.fileExists(app.appState.appDir + name)) return name;
  }
  return std::nullopt;
}

// History.csv held lines the start could not read: the old file goes beside
// it, as it is, before it is first written over. False while that has not
// been done; the file is then not written over.
bool KeepUnreadableHistory(App& app) {
  if (app.historyFileUnreadableLines == 0 || !app.historyFileKept.empty()) return true;
  Services& services = app.services;
  const std::string path = HistoryFilePath(app);
  if (!services.fileExists(path)) return true;  // gone meanwhile: nothing to lose
  const std::optional<std::string> bytes = services.readFileBytes(path, kHistoryFileLimit);
  if (!bytes) return false;
  const std::optional<std::string> name = FreeKeptName(app);
  if (!name || !services.replaceFileBytes(app.appState.appDir + *name, *bytes)) return false;
  app.historyFileKept = *name;
  app.historyKeptUntold = true;
  TellHistoryKept(app);
  return true;
}

// The quit is to write History.csv.
void HistoryChanged(App& app) {
  app.historyChanged = true;
  if (!app.historyKeepFailed) app.historyKeepFailed = !KeepUnreadableHistory(app);
}

void ClearHistory(App& app) {
  if (app.showMessage(kClearQuestion, MessageIcon::Question, MessageButtons::YesNoCancel) != kAnswerYes)
    return;
  app.history.clear();
  HistoryChanged(app);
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
  HistoryChanged(app);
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
  f.cmdClose.onClick = [&f] { f.unload(); };
}

void ReadHistoryFile(App& app) {
  app.historyFileRead = true;
  const std::string path = HistoryFilePath(app);
  if (!app.services.fileExists(path)) return;
  std::optional<std::string> bytes = app.services.readFileBytes(path, kHistoryFileLimit);
  if (!bytes) {
    app.historyFileUnreadable = true;
    return;
  }
  HistoryCsvRead read = ReadHistoryCsv(*bytes);
  app.historyFileUnreadableLines = read.unreadable;
  app.history.assign(std::move(read.entries));
}

void WriteHistoryFile(App& app) {
  // Nothing new: the file (or its absence) stays as it is.
  if (!app.historyFileRead || !app.historyChanged || app.historyFileUnreadable) return;
  if (!KeepUnreadableHistory(app)) return;
  app.services.replaceFileBytes(HistoryFilePath(app), HistoryCsv(app.history.entries()));
}

void TellHistoryKept(App& app) {
  if (!app.historyKeptUntold || app.appState.trayIconShown != 1) return;
  const std::string text = "計測履歴 History.csv の読めない行を " + app.historyFileKept + " に残しました。";
  if (app.desktop.windows().trayBalloon(app.frmMain, "Zelkora", text)) app.historyKeptUntold = false;
}

}  // namespace zk
