#pragma once

#include <string>

namespace zk {

class App;

// "実寸から補正値を求める" over the overlay, for the distance between markers
// 0 and 1 as the program reads it without correction (mm, and the text the
// dialog shows for it). Returns once the dialog is closed. OK takes the
// factor that makes that distance read as the typed length, through the
// calibration check as "補正" would; a refusal leaves the dialog open and
// changes nothing.
// `note`, when not empty, goes on a line of its own under the distance.
void ShowKnownLengthDialog(App& app, float uncorrectedMillimetres, const std::string& distanceText,
                           const std::string& note = {});

}  // namespace zk
