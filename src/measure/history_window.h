#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "measure/history.h"
#include "measure/history_file.h"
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

}  // namespace zk
