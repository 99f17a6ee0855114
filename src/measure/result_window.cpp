#include "measure/result_window.h"

#include "measure/angle.h"
#include "measure/circle.h"
#include "measure/copy_format.h"
#include "measure/distance.h"
#include "measure/history.h"
#include "measure/reading_notes.h"
#include "measure/rectangle.h"
#include "program/app.h"
#include "program/markers.h"
#include "program/monitor_placement.h"

namespace zk {

namespace {

void OnOpening(App& app) {
  // On the monitor of the measured points: marker 0's.
  CentreOnMonitorOf(app.frmMessage, ScreenPixelOf(app.services.screen(), MarkerPoint(app.frmScale, 0)));
  KeepResultWindowOnTop(app);
  // The measured pair loses its selection colour; pointSelected stays.
  const ui::Colour colour = PointColour(app);
  ColourMarker(app.frmScale, 0, colour);
  ColourMarker(app.frmScale, 1, colour);
}

// The entry chosen and what it was measured as.
CopyFields CopyFieldsOfChosen(const App& app) {
  const ui::ComboBox& combo = app.frmMessage.Combo1;
  const int index = combo.listIndex();
  ResultSource source;
  if (index >= 0 && static_cast<std::size_t>(index) < app.resultSources.size() &&
      combo.list(index) == combo.text())
    source = app.resultSources[static_cast<std::size_t>(index)];
  return CopyFieldsOf(combo.text(), std::move(source.kind), std::move(source.points));
}

void OnChoosingEntry(App& app) {
  if (app.settings.noClipboardCopy == 1) return;
  const std::string& text = app.frmMessage.Combo1.text();
  // Only results go to the clipboard.
  if (text == kNoSelectionEntry || IsReadingNote(text)) return;
  if (text.starts_with(kAspectRatioLabel)) return;
  // Another program may hold the clipboard; the choice then simply copies nothing.
  if (!app.services.clipboardClear()) return;
  app.services.clipboardSetText(ClipboardTextOf(app.options, CopyFieldsOfChosen(app)));
}

void OnEditingText(App& app) {
  ui::ComboBox& combo = app.frmMessage.Combo1;
  if (combo.text().empty()) combo.setText(kNoSelectionEntry);
}

// The entry to make current: the chosen text among the entries just
// appended, so a text repeated from an earlier measurement selects the new one.
int IndexOfChosen(const ui::ComboBox& combo, int firstAppended, const std::string& chosen) {
  for (int i = firstAppended; i < combo.listCount(); ++i)
    if (combo.list(i) == chosen) return i;
  for (int i = firstAppended - 1; i >= 0; --i)
    if (combo.list(i) == chosen) return i;
  return -1;
}

// P keeps the result here too, where it has just been read.
bool RunKeepKey(App& app, int keyCode, int shift) {
  if (keyCode != kKeyKeep || (shift & (ui::kCtrlKey | ui::kAltKey)) != 0) return false;
  app.requests.keepLastResult();
  return true;
}

}  // namespace

void WireResultWindow(App& app) {
  FrmMessage& w = app.frmMessage;
  w.onLoad = [&app] { OnOpening(app); };
  w.onUnload = [&app] {
    app.scaleState.threePointMode = 0;
    app.resultSources.clear();
  };
  w.onMouseDown = [&w](const ui::MouseEvent&) { w.dragByCaption(); };
  w.onMouseMove = [&w](const ui::MouseEvent&) { w.lblClose.setBackColor(FrmMessage::kBackground); };
  w.lblClose.onMouseMove = [&w](const ui::MouseEvent&) { w.lblClose.setBackColor(FrmMessage::kCloseHover); };
  w.lblClose.onClick = [&app] { CloseResultWindow(app); };
  w.Combo1.onClick = [&app] { OnChoosingEntry(app); };
  w.Combo1.onChange = [&app] { OnEditingText(app); };
  w.onKeyDown = [&app](int keyCode, int shift) { RunKeepKey(app, keyCode, shift); };
  w.Combo1.onKeyDown = [&app](int keyCode, int shift) { return RunKeepKey(app, keyCode, shift); };
  WireDistanceCommands(app);
  WireRectangleCommand(app);
  app.frmMnu.mnuAngle.onClick = [&app] { MeasureAngle(app); };
  app.frmMnu.mnuCircleArcMeasure.onClick = [&app] { MeasureCircle(app); };
}

std::vector<std::string> ResultList(std::vector<std::string> results, const char* note) {
  if (*note) results.push_back(note);
  results.push_back(kNoSelectionEntry);
  return results;
}

void PresentResults(App& app, const std::vector<std::string>& entries,
                    const std::optional<std::string>& chosen, const ResultSource& source) {
  FrmMessage& w = app.frmMessage;
  w.show();  // loads (running the opening steps) when closed
  ui::ComboBox& combo = w.Combo1;
  const int firstAppended = combo.listCount();
  app.resultSources.resize(static_cast<std::size_t>(firstAppended));
  for (const std::string& e : entries) {
    combo.addItem(e);
    app.resultSources.push_back(source);
  }
  if (!chosen) return;
  combo.setText(*chosen);
  const int index = IndexOfChosen(combo, firstAppended, *chosen);
  if (index >= 0) combo.setListIndex(index);
}

ResultSource ResultSourceOf(const App& app, ResultKind kind, const std::vector<TwipPoint>& points) {
  const ScreenMetrics screen = app.services.screen();
  ResultSource source{ResultKindText(kind), {}};
  for (const TwipPoint& p : points) source.points.push_back(ScreenPixelOf(screen, p));
  return source;
}

}  // namespace zk
