#pragma once

#include "program/history_record.h"

namespace zk {

class App;

// History.csv beside the exe. A result is on it, flushed, when it is shown;
// a file another program holds takes the waiting results at the next result
// or at the quit that finds it free. The user is told once, by name, when
// results cannot be written.

// The start-up knows the program's folder: the file is used from now on.
// Nothing is read, so a large file costs the start nothing.
void UseHistoryFile(App& app);

// A new result, in the list already (and in the open window): onto the file.
void WriteResult(App& app, HistoryEntry entry);

// The list is first wanted (the history window opens): the file's rows are
// read into it, before the results this run has not written yet. A file
// that cannot be read whole goes aside as it is (History.<time>.csv), a
// balloon says so once, and a new one is started with the list; one held
// or barred now is read at the next opening.
void ListHistoryFile(App& app);

// "消去": the list emptied and the file replaced by the header alone.
void ClearHistoryFile(App& app);

// The quit: what still waits is written. When that fails the user is told
// (unless told before) and it is tried once more after the OK.
void WriteHistoryFile(App& app);

// The tray icon is shown: the balloon that the old file was kept, if it is
// still to be said.
void TellHistoryKept(App& app);

}  // namespace zk
