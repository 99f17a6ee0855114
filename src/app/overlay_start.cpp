#include "app/overlay_start.h"

#include "overlay/overlay.h"
#include "program/app.h"
#include "settings/calibration.h"

namespace zk {

namespace {

template <typename Group>
void EnableGroup(Group& group, bool on) {
  for (int i = 0; i < group.size(); ++i) group[i].setEnabled(on);
}

}  // namespace

bool StartOverlay(App& app) {
  // Blank settings: an invisible overlay (opacity 0) measuring in Twip.
  if (!app.settingsFileRead) return false;
  if (!ValidateCalibrationText(app)) return false;
  OpenOverlay(app);
  return true;
}

void EnableWhatNeedsTheSettings(App& app) {
  const bool on = app.settingsFileRead;
  FrmMain& f = app.frmMain;
  app.frmMnu.mnuScaleStartUp.setEnabled(on);
  f.Command2.setEnabled(on);
  EnableGroup(f.Option1, on);
  EnableGroup(f.Option2, on);
  EnableGroup(f.Option3, on);
  EnableGroup(f.Option4, on);
  EnableGroup(f.Option5, on);
  f.Slider1.setEnabled(on);
  f.Check1.setEnabled(on);
  // The box and "補正" stay as the restore leaves them: unlocked by this.
  f.cmdReset.setEnabled(on);
}

}  // namespace zk
