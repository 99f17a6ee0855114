#include "overlay/kept_measurements/kept_measurements.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "overlay/kept_measurements/kept_items.h"
#include "platform/monitors.h"
#include "program/app.h"
#include "program/kept_measurements.h"

namespace zk {

namespace {

bool OnCoveredScreen(const App& app, const KeptMeasurement& m) {
  const std::vector<PixelRect>& covered = app.overlayScreens.covered;
  return std::any_of(m.points.begin(), m.points.end(), [&](PixelPoint p) {
    return std::any_of(covered.begin(), covered.end(), [p](const PixelRect& r) { return Contains(r, p); });
  });
}

}  // namespace

bool CanKeepLastResult(const App& app) {
  const KeptMeasurements& kept = app.kept;
  return kept.lastResult && !kept.shows(kept.lastResultId) && KeptFromEntry(*kept.lastResult);
}

void KeepLastResult(App& app) {
  if (!CanKeepLastResult(app)) {
    app.services.beep();
    return;
  }
  KeptMeasurements& kept = app.kept;
  kept.lastResultId = kept.keep(*KeptFromEntry(*kept.lastResult));
  ShowKeptMeasurements(app);
}

void RemoveLastKept(App& app) {
  if (app.kept.shown.empty()) return;
  app.kept.shown.pop_back();
  ShowKeptMeasurements(app);
}

void ClearKept(App& app) {
  app.kept.shown.clear();
  ShowKeptMeasurements(app);
}

void KeepHistoryEntries(App& app, const std::vector<HistoryEntry>& entries) {
  bool skipped = false;
  for (const HistoryEntry& entry : entries) {
    std::optional<KeptMeasurement> m = KeptFromEntry(entry);
    if (m && OnCoveredScreen(app, *m))
      app.kept.keep(std::move(*m));
    else
      skipped = true;
  }
  if (skipped) app.services.beep();
  ShowKeptMeasurements(app);
}

bool RunKeptKey(App& app, int keyCode, int shift) {
  if ((shift & (ui::kCtrlKey | ui::kAltKey)) != 0) return false;
  if (keyCode == kKeyKeep) {
    KeepLastResult(app);
    return true;
  }
  if (keyCode == kKeyBackspace) {
    RemoveLastKept(app);
    return true;
  }
  return false;
}

void ShowKeptMeasurements(App& app) {
  FrmScale& scale = app.frmScale;
  if (!scale.loaded()) return;
  scale.skKept.setItems(ToFormPixels(KeptItemsOnScreen(app), scale.origin()));
}

void WireKeptMeasurements(App& app) {
  app.frmMnu.mnuKeep.onClick = [&app] { KeepLastResult(app); };
  app.frmMnu.mnuClearKept.onClick = [&app] { ClearKept(app); };
}

}  // namespace zk
