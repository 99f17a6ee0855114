#include "settings/known_length_dialog.h"

#include <initializer_list>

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

// The note takes a second line under the distance; the rest moves down.
// The next load starts from the design again.
void MakeRoomForNote(FrmKnownLength& d, const std::string& note) {
  constexpr int kLine = 240;
  d.lblDistance.setCaption(d.lblDistance.caption() + "\n" + note);
  d.lblDistance.move(d.lblDistance.left(), d.lblDistance.top(), d.lblDistance.width(),
                     d.lblDistance.height() + kLine);
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{&d.lblLength, &d.txtLength, &d.cmdOK, &d.cmdCancel})
    c->move(c->left(), c->top() + kLine, c->width(), c->height());
  d.move(d.left(), d.top(), d.width(), d.height() + kLine);
}

void ShowKnownLengthDialog(App& app, float uncorrectedMillimetres, const std::string& distanceText,
                           const std::string& note) {
  FrmKnownLength& d = app.frmKnownLength;
  if (d.loaded()) return;
  // The distance it was opened for stays the one OK divides by.
  d.cmdOK.onClick = [&app, uncorrectedMillimetres] { TakeKnownLength(app, uncorrectedMillimetres); };
  d.cmdCancel.onClick = [&d] { d.unload(); };
  d.load();
  d.lblDistance.setCaption("2点間の距離 (補正なし): " + distanceText);
  if (!note.empty()) MakeRoomForNote(d, note);
  d.txtLength.setText("");
  // Where the menu that opened it was.
  CentreOnMonitorOf(d, app.services.cursorPos());
  const ModalShown shown(app);
  ui::ShowModal(d, app.frmScale.loaded() ? static_cast<ui::Form*>(&app.frmScale) : nullptr);
}

}  // namespace zk
