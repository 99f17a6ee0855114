#pragma once

#include <optional>
#include <string>
#include <vector>

#include "program/result_window_access.h"

namespace zk {

class App;
struct TwipPoint;
enum class ResultKind;

// The entry every measurement appends after its results; never copied.
inline constexpr const char* kNoSelectionEntry = "選択しない";

// A reading's result entries, then its note unless it is "", then
// kNoSelectionEntry: what PresentResults is given.
std::vector<std::string> ResultList(std::vector<std::string> results, const char* note);

// Connects frmMessage's events and the measurement commands of mnuMenu.
void WireResultWindow(App& app);

// Opens the result window (or shows it again where it is), appends the
// entries, then makes the chosen text current, which offers it to the
// clipboard. Without a chosen text no entry is made current. The source is
// what the clipboard's template may name beside the entry's own text.
void PresentResults(App& app, const std::vector<std::string>& entries,
                    const std::optional<std::string>& chosen, const ResultSource& source = {});

// The source of a measurement between these markers' points.
ResultSource ResultSourceOf(const App& app, ResultKind kind, const std::vector<TwipPoint>& points);

}  // namespace zk
