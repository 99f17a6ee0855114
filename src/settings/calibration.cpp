#include "settings/calibration.h"

// Placeholder until the calibration check lands.
namespace zk {
bool ValidateCalibrationText(App&) { return true; }
void AcceptCalibration(App&) {}
}  // namespace zk
