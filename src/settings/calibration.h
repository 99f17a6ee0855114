#pragma once

namespace zk {

class App;

// The calibration box's text for "no correction".
inline constexpr const char* kNoCorrectionText = "1.00";

// Checks the calibration box's text, asking or informing the user as
// needed; true when it is accepted. May put "1.00" into an empty box.
bool ValidateCalibrationText(App& app);

// The "補正" button: validates, then takes the text as the new factor.
void AcceptCalibration(App& app);

}  // namespace zk
