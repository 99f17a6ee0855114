/*
 * Keeps the history file in step with the list in memory. New results queue in waiting, and each
 * write goes through WriteWaiting, which first moves aside a file that could not be read whole,
 * then either replaces the file with the full list or appends the queue. The flags keepDue,
 * replaceDue and listed in app.historyFile carry unfinished steps over to the next attempt.
 * UseHistoryFile must run first; until then results only queue.
 */
#include "measure/history_file.h"

#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "measure/history.h"
#include "program/app.h"

namespace zk {

namespace {

// Kept copies made within one second of each other.
constexpr int kMaxKeptNameTries = 100;

std::string HistoryPath(const App& app) { return app.appState.appDir + kHistoryFileName; }

// "History.20250131-090500.csv", or with "-2", "-3", ... when that is taken.
std::optional<std::string> FreeKeptName(App& app) {
  // Read once, so all tries share one stem and only the suffix differs: a second copy at 09:05:00
  // becomes History.20250131-090500-2.csv. After -100 the search gives up.
  const LocalTime t = app.services.localTime();
  char name[80];
  for (int n = 1; n <= kMaxKeptNameTries; ++n) {
    const int length = std::snprintf(name, sizeof name, "History.%04d%02d%02d-%02d%02d%02d", t.year, t.month,
                                     t.day, t.hour, t.minute, t.second);
    std::snprintf(name + length, sizeof name - static_cast<std::size_t>(length), n == 1 ? ".csv" : "-%d.csv",
                  n);
    if (!app.services.fileExists(app.appState.appDir + name)) return name;
  }
  return std::nullopt;
}

std::string KeptBalloon(HistoryFileState::Keep why, const std::string& name) {
  const bool tooLarge = why == HistoryFileState::Keep::TooLarge;
  std::string text = tooLarge ? "計測履歴 History.csv は大きすぎて読み込めないため、"
                              : "計測履歴 History.csv の読めない行を ";
  text += name;
  text += " に残しました。";
  return text;
}

// The file goes aside, every byte of it, under a free kept name.
FileFault KeepAside(App& app) {
  HistoryFileState& h = app.historyFile;
  const std::optional<std::string> name = FreeKeptName(app);
  // keepDue stays set on this and the next early return, so a later write tries the move again
  // before it touches the file.
  if (!name) return FileFault::Failed;
  const FileFault fault = app.services.renameFile(HistoryPath(app), app.appState.appDir + *name);
  // Gone meanwhile: nothing to keep.
  if (fault != FileFault::None && fault != FileFault::Missing) return fault;
  if (fault == FileFault::None) h.keptUntold = KeptBalloon(h.keepDue, *name);
  // Cleared as soon as the old file is out of the way: if the write that follows fails, the next
  // attempt must not rename again.
  h.keepDue = HistoryFileState::Keep::No;
  TellHistoryKept(app);
  return FileFault::None;
}

// Puts on the file what it lacks: the list in its place when a replace is
// due, else the waiting results at its end.
FileFault WriteWaiting(App& app) {
  HistoryFileState& h = app.historyFile;
  if (!h.inUse) return FileFault::None;
  // The move comes before the replace, which would otherwise destroy the rows that could not be
  // read.
  if (h.keepDue != HistoryFileState::Keep::No) {
    const FileFault kept = KeepAside(app);
    if (kept != FileFault::None) return kept;
  }
  const std::string path = HistoryPath(app);
  FileFault fault = FileFault::None;
  // A replace outranks an append: the list already holds the waiting results, so doing both would
  // write them twice.
  if (h.replaceDue) {
    fault = app.services.replaceFile(path, HistoryCsv(app.history.entries()));
    if (fault == FileFault::None) h.replaceDue = false;
  } else if (!h.waiting.empty()) {
    fault = app.services.appendFile(
        path, [&h](const FileEnds& ends) { return HistoryAppendBytes(ends, h.waiting); });
  }
  // After a failure the queue is kept whole and goes out with the next write.
  if (fault == FileFault::None) h.waiting.clear();
  return fault;
}

const char* WhyNotSaved(FileFault fault) {
  switch (fault) {
    case FileFault::Locked:
      return "ほかのプログラムがこのファイルを開いています。";
    case FileFault::NoAccess:
      return "このファイルかフォルダーに書き込めません。";
    case FileFault::Full:
      return "ディスクに空きがありません。";
    default:
      return "";
  }
}

std::string NotSavedText(const App& app, FileFault fault, bool atQuit) {
  std::string text = "計測履歴を ";
  text += app.appState.appDir;
  text += kHistoryFileName;
  text += " に保存できませんでした。";
  text += WhyNotSaved(fault);
  text += atQuit ? "\nOK を押すと、もう一度保存してから終了します。"
                 : "\n結果は計測履歴に残っています。「CSVで保存...」で別の場所に保存できます。";
  return text;
}

void TellNotSaved(App& app, FileFault fault, bool atQuit) {
  HistoryFileState& h = app.historyFile;
  if (h.failureTold) return;
  // Set before the message opens, so a failure that arises while it shows brings no second one.
  h.failureTold = true;
  app.showMessage(NotSavedText(app, fault, atQuit), MessageIcon::Warning);
}

// A change made now: a file another program holds takes it later, so only
// what keeps it from the disk for good is said.
void WriteNow(App& app) {
  const FileFault fault = WriteWaiting(app);
  if (fault != FileFault::None && fault != FileFault::Locked) TellNotSaved(app, fault, false);
}

}  // namespace

void UseHistoryFile(App& app) { app.historyFile.inUse = true; }

void WriteResult(App& app, HistoryEntry entry) {
  app.historyFile.waiting.push_back(std::move(entry));
  WriteNow(app);
}

void ListHistoryFile(App& app) {
  HistoryFileState& h = app.historyFile;
  if (!h.inUse || h.listed) return;
  FileRead read = app.services.readFile(HistoryPath(app), kHistoryFileLimit);
  HistoryFileState::Keep keep = HistoryFileState::Keep::No;
  switch (read.fault) {
    case FileFault::None: {
      HistoryCsvRead csv = ReadHistoryCsv(read.bytes);
      app.history.assign(std::move(csv.entries));
      // What this run wrote to it is among its rows; the rest follows them.
      for (const HistoryEntry& e : h.waiting) app.history.append(e);
      if (csv.unreadable > 0) keep = HistoryFileState::Keep::Unreadable;
      break;
    }
    case FileFault::Missing:
      break;
    case FileFault::TooLarge:
      keep = HistoryFileState::Keep::TooLarge;
      break;
    // listed stays false here, so the next opening reads again; meanwhile the list holds this
    // run's results.
    default:
      return;
  }
  h.listed = true;
  if (keep == HistoryFileState::Keep::No) return;
  h.keepDue = keep;
  h.replaceDue = true;
  WriteNow(app);
}

void ClearHistoryFile(App& app) {
  HistoryFileState& h = app.historyFile;
  app.history.clear();
  h.waiting.clear();
  // Counts as read even if the replace below fails; otherwise the next opening would bring the
  // erased rows back.
  h.listed = true;
  h.replaceDue = true;
  WriteNow(app);
}

void WriteHistoryFile(App& app) {
  const FileFault fault = WriteWaiting(app);
  if (fault == FileFault::None || app.historyFile.failureTold) return;
  TellNotSaved(app, fault, true);
  WriteWaiting(app);
}

void TellHistoryKept(App& app) {
  HistoryFileState& h = app.historyFile;
  // The text is dropped only once the balloon call succeeds; without a tray icon it waits for a
  // later call.
  if (h.keptUntold.empty() || app.appState.trayIconShown != 1) return;
  if (app.desktop.windows().trayBalloon(app.frmMain, "Zelkora", h.keptUntold)) h.keptUntold.clear();
}

}  // namespace zk
