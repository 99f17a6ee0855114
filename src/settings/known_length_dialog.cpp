#include "settings/known_length_dialog.h"

#include <initializer_list>
#include <optional>
#include <string>

#include "platform/ui/dialog.h"
#include "program/app.h"
#include "program/markers.h"
#include "program/monitor_placement.h"
#include "settings/calibration.h"
#include "settings/known_length.h"
#include "settings/monitor_factor_target.h"

namespace zk {

namespace {

// The factor is the calibration box's (no key), or a monitor's own, which
// leaves the box, its guide and AppData.dat as they were.
void TakeKnownLength(App& app, float uncorrectedMillimetres, const std::optional<std::string>& monitorKey) {
  FrmKnownLength& d = app.frmKnownLength;
  const KnownLengthFactor factor = FactorFromKnownLength(d.txtLength.text(), uncorrectedMillimetres);
  if (factor.refusal) {
    app.showMessage(KnownLengthMessage(*factor.refusal), MessageIcon::Information);
    return;
  }
  if (!CheckCalibrationText(app, *factor.text)) return;
  if (monitorKey) {
    app.options.monitorFactors.set(*monitorKey, factor.text);
  } else {
    app.frmMain.txtHosei.setText(*factor.text);
    TakeCalibrationText(app);
  }
  d.unload();
}

// The monitor of marker 0, whose factor the reading took. Without a factor
// of any monitor's own the system is not asked who the monitors are.
std::optional<std::string> FactorKeyOfMarkers(const App& app) {
  if (app.options.monitorFactors.empty()) return std::nullopt;
  const MonitorList monitors = DescribedMonitors(app);
  const Monitor* on =
      NearestMonitor(monitors, ScreenPixelOf(app.services.screen(), MarkerPoint(app.frmScale, 0)));
  if (!on) return std::nullopt;
  return KnownLengthFactorKey(monitors, app.options.monitorFactors, *on);
}

std::string MonitorFactorLine(const App& app, const std::string& key) {
  const std::string* own = app.options.monitorFactors.find(key);
  return "この画面の補正値: " + (own ? *own : std::string("既定"));
}

}  // namespace

// The note takes a line of its own under the distance; the rest moves down.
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
  // The distance it was opened for stays the one OK divides by, and its
  // monitor the one whose factor OK sets.
  const std::optional<std::string> monitorKey = FactorKeyOfMarkers(app);
  d.cmdOK.onClick = [&app, uncorrectedMillimetres, monitorKey] {
    TakeKnownLength(app, uncorrectedMillimetres, monitorKey);
  };
  d.cmdCancel.onClick = [&d] { d.unload(); };
  d.load();
  d.lblDistance.setCaption("2点間の距離 (補正なし): " + distanceText);
  if (!note.empty()) MakeRoomForNote(d, note);
  if (monitorKey) MakeRoomForNote(d, MonitorFactorLine(app, *monitorKey));
  d.txtLength.setText("");
  // Where the menu that opened it was.
  CentreOnMonitorOf(d, app.services.cursorPos());
  const ModalShown shown(app);
  ui::ShowModal(d, app.frmScale.loaded() ? static_cast<ui::Form*>(&app.frmScale) : nullptr);
}

}  // namespace zk
