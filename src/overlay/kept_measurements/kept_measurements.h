#pragma once

#include <vector>

#include "program/history_record.h"

namespace zk {

class App;

// The overlay's key that removes the last one kept; P (kKeyKeep) keeps.
// Ctrl and Alt make other keys.
inline constexpr int kKeyBackspace = 0x08;

// Whether "計測を残す" has something to keep: a result shown in this run,
// one that draws, not shown already.
bool CanKeepLastResult(const App& app);
// "計測を残す" (P), on the overlay or in the result window: the last
// result, with the text, points and note it had.
void KeepLastResult(App& app);
// Backspace: the last one kept goes.
void RemoveLastKept(App& app);
// "残した計測を消す".
void ClearKept(App& app);

// The history's "画面に表示" on an open overlay: each entry that draws
// and has a point on a covered screen is kept, in their order; the others
// are skipped with one beep for all.
void KeepHistoryEntries(App& app, const std::vector<HistoryEntry>& entries);

// Runs the key if it is one of the keys above; false for any other.
bool RunKeptKey(App& app, int keyCode, int shift);

// Draws what is kept on the overlay anew: after it opens, covers other
// screens or takes another screen scale, and after the list changed.
void ShowKeptMeasurements(App& app);

// The menu items.
void WireKeptMeasurements(App& app);

}  // namespace zk
