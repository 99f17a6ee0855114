#pragma once

#include <string>

namespace zk {

class App;
namespace ui {
class TextBox;
}

// The calibration box's text for "no correction".
inline constexpr const char* kNoCorrectionText = "1.00";

// Checks the calibration box's text, asking or informing the user as
// needed; true when it is accepted. May put "1.00" into an empty box.
bool ValidateCalibrationText(App& app);

// The same check on a text that is not in the box (yet): the rules, the
// messages and their order after the box's own step of putting "1.00" in.
bool CheckCalibrationText(App& app, const std::string& text);

// What "補正" does once the box's text is accepted: the factor is taken,
// the guide is done, box and button are locked.
void TakeCalibrationText(App& app);

// The "補正" button: validates, then takes the text as the new factor.
void AcceptCalibration(App& app);

// The input filter of a box that takes a factor, run at each change: a
// character other than a digit or a point empties it. The points are the
// check's to judge.
void FilterCalibrationText(ui::TextBox& box);

}  // namespace zk
