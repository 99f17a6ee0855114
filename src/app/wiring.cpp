#include "app/wiring.h"

#include "app/main_window.h"
#include "app/overlay_hot_key.h"
#include "app/overlay_start.h"
#include "app/shutdown.h"
#include "app/splash.h"
#include "app/startup.h"
#include "app/tray.h"
#include "measure/convert_length.h"
#include "measure/copy_format.h"
#include "measure/distance.h"
#include "measure/format_result.h"
#include "measure/history_window.h"
#include "measure/result_window.h"
#include "notice/notice_window.h"
#include "overlay/kept_measurements/kept_measurements.h"
#include "overlay/kept_measurements/picture_export.h"
#include "overlay/live_aids/live_aids.h"
#include "overlay/overlay.h"
#include "overlay/placement_aids/loupe.h"
#include "program/app.h"
#include "program/markers.h"
#include "program/palette.h"
#include "settings/known_length_dialog.h"
#include "settings/options_window.h"

namespace zk {

namespace {

// The measurement reads the distance, the calibration dialog takes it.
void WireKnownLength(App& app) {
  app.frmMnu.mnuKnownLength.onClick = [&app] {
    const float mm = UncorrectedStraightMillimetres(app);
    ShowKnownLengthDialog(app, mm, ResultEntry(mm, kUnits[1].label), StraightMillimetresNote(app));
  };
}

}  // namespace

void WireProgram(App& app) {
  WireOverlay(app);
  WireResultWindow(app);
  WireStartup(app);
  WireShutdown(app);
  WireMainWindow(app);
  WireTray(app);
  WireSplash(app);
  WireNoticeWindow(app);

  // The splash is the start-up's: the notice window asks, the start-up answers.
  app.requests.closeSplash = [&app] { CloseSplash(app); };
  app.requests.closeOverlay = [&app] { CloseOverlay(app); };
  app.requests.distanceEntry = [&app](TwipPoint from, TwipPoint to, DistanceKind kind) {
    return DistanceEntry(app, from, to, kind);
  };
  app.requests.distanceNote = [&app](TwipPoint from, TwipPoint to) { return DistanceNote(app, from, to); };
  app.requests.uncorrectedMillimetres = [&app](float twips) {
    return ConvertLength(twips, Axis::Horizontal, 1.0, app.services.screen()).mm;
  };
  app.requests.previewCopyFormat = [&app](const std::string& format, bool rectangle) {
    return PreviewCopyFormat(app.history.entries(), format, rectangle);
  };

  app.requests.keepLastResult = [&app] { KeepLastResult(app); };
  // Through the one way into the overlay, so that its settings are read.
  app.requests.showOnScreen = [&app](const std::vector<HistoryEntry>& entries) {
    if (!StartOverlay(app)) {
      // A refused calibration text has said why; before AppData.dat is read nothing would.
      if (!app.settingsFileRead) app.services.beep();
      return;
    }
    KeepHistoryEntries(app, entries);
  };

  WireKnownLength(app);
  WireOverlayHotKey(app);
  WireHistoryWindow(app);
  WirePictureExport(app);

  // The options window sets what the hot key and the overlay's aids read.
  WireOptionsWindow(app);
  app.requests.changeOverlayHotKey = [&app](const std::optional<HotKey>& hotKey) {
    return ChangeOverlayHotKey(app, hotKey);
  };
  // The loupe shows, hides or zooms as Z and the wheel make it; snapping
  // and the menu's marks read Options as they go.
  app.requests.followOptions = [&app] {
    FollowScreensChoice(app);
    UpdateLoupe(app);
    UpdateLiveAids(app);
    ShowLogicalPixelsLine(app);
  };
}

}  // namespace zk
