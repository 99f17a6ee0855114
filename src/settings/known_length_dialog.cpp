#include "settings/known_length_dialog.h"

#include "platform/ui/dialog.h"
#include "program/app.h"
#include "program/monitor_placement.h"
#include "settings/calibration.h"
#include "settings/known_length.h"

namespace zk {

namespace {

void TakeKnownLength(App& app, float uncorrectedMillimetres) {
  FrmKnownLength& d = app.frmKnownLength;
  const KnownLengthFactor factor = FactorFromKnownLength(d.txtLength.text(), uncorrectedMillimetres);
  if (factor.refusal) {
    app.showMessage(KnownLengthMessage(*factor.refusal), MessageIcon::Information);
    return;
  }
  if (!CheckCalibrationText(app, *factor.text)) return;
  app.frmMain.txtHosei.setText(*factor.text);
  TakeCalibrationText(app);
  d.unload();
}

}  // namespace

void ShowKnownLengthDialog(App& app, float uncorrectedMillimetres, const std::string& distanceText) {
  FrmKnownLength& d = app.frmKnownLength;
  if (d.loaded()) return;
  // The distance it was opened for stays the one OK divides by.
  d.cmdOK.onClick = [&app, uncorrectedMillimetres] { TakeKnownLength(app, uncorrectedMillimetres); };
  d.cmdCancel.onClick = [&d] { d.unload(); };
  d.load();
  d.lblDistance.setCaption("2点間の距離 (補正なし): " + distanceText);
  d.txtLength.setText("");
  // Where the menu that opened it was.
  CentreOnMonitorOf(d, app.services.cursorPos());
  const ModalShown shown(app);
  ui::ShowModal(d, app.frmScale.loaded() ? static_cast<ui::Form*>(&app.frmScale) : nullptr);
}

}  // namespace zk
