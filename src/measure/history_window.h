#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "measure/history.h"
#include "platform/services.h"

namespace zk {

class App;
struct TwipPoint;

// A result as the result window shows it, with its time and the markers it
// was measured between, newest last; the open history window lists it too.
// A note on how it was read follows the points in their field, so the file
// keeps the four columns every reader of it knows.
void RecordResult(App& app, ResultKind kind, const std::string& value, const std::vector<TwipPoint>& points,
                  std::string_view note = {});

// "計測履歴...": the history window, opened or brought to the front.
void OpenHistoryWindow(App& app);

// The menu items and frmHistory's buttons.
void WireHistoryWindow(App& app);

// History.csv beside the exe, read early in the start-up: a missing,
// unreadable or unsound file gives what it can and never stops the start.
void ReadHistoryFile(App& app);
// Written at quit, in place of the old one, when anything changed since the
// read. A file with lines the read could not take is first kept beside it
// (History.<yyyymmdd-hhmmss>.csv), as soon as a change makes it due, and
// the user is told once by a balloon on the tray icon.
void WriteHistoryFile(App& app);

// The tray icon is shown: the balloon that the old file was kept, if it is
// still to be said.
void TellHistoryKept(App& app);

}  // namespace zk
