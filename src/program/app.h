#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/hot_key.h"
#include "platform/services.h"
#include "platform/ui/desktop.h"
#include "program/frm_history.h"
#include "program/frm_info.h"
#include "program/frm_known_length.h"
#include "program/frm_logo.h"
#include "program/frm_loupe.h"
#include "program/frm_main.h"
#include "program/frm_message.h"
#include "program/frm_mnu.h"
#include "program/frm_options.h"
#include "program/frm_scale.h"
#include "program/history_record.h"
#include "program/kept_measurements.h"
#include "program/live_aids.h"
#include "program/markers.h"
#include "program/monitor_factors.h"
#include "program/options.h"
#include "program/records.h"
#include "program/result_window_access.h"

namespace zk {

// What a feature asks of a part of the program it must not include, a part
// above it or beside it. The feature calls the request; WireProgram connects
// it to the part that answers. Calling one that was never connected throws.
struct Requests {
  // frmInfo is loading: the start-up closes its splash.
  std::function<void()> closeSplash;
  // A stored file failed: the overlay closes as its own close command does.
  std::function<void()> closeOverlay;
  // The entry a distance command would make current for markers on these
  // points ("" when the unit has none): the overlay's live aids show it.
  std::function<std::string(TwipPoint from, TwipPoint to, DistanceKind kind)> distanceEntry;
  // The note a reading between them needs beside it, else "": the live
  // aids show it on a line under their reading.
  std::function<std::string(TwipPoint from, TwipPoint to)> distanceNote;
  // The options window's OK: the overlay's hot key is to be this one (none:
  // no hot key). Anything but Registered leaves the old one in place.
  std::function<HotKeyRegistration(const std::optional<HotKey>&)> changeOverlayHotKey;
  // The options window shows what a template gives the clipboard: for the
  // last rectangle, or else for the last result of one value.
  std::function<CopyFormatPreview(const std::string& format, bool rectangle)> previewCopyFormat;
  // The options window changed Options: an open overlay follows.
  std::function<void()> followOptions;
  // P in the result window: the overlay keeps the result shown last.
  std::function<void()> keepLastResult;
  // The history's "画面に表示": the overlay opens (as every way into it
  // does) and keeps these entries.
  std::function<void(const std::vector<HistoryEntry>&)> showOnScreen;
  // A length in twips in mm as the distance command reads it uncorrected.
  std::function<float(float twips)> uncorrectedMillimetres;
};

// Everything the program shares: the three records and the forms. One
// instance per run (or per test), passed by reference. Building it connects
// nothing: WireProgram does, right after.
class App {
 public:
  explicit App(ui::Desktop& desktop);
  // Out of line: the forms' members are destroyed in one place, not in
  // every file that builds an App.
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  ui::Desktop& desktop;
  Services& services;

  Settings settings;
  AppState appState;
  ScaleState scaleState;
  PointerRest pointerRest;
  // Options.ini's settings: read at start, written at quit.
  Options options;
  // As read at start (the defaults without a file): a setting that differs
  // from it at quit was changed in this run, by whatever changed it.
  Options optionsAtStart;
  // The options as the options window showed them when it opened.
  Options optionsInWindow;
  // The monitors' own factors as the options window shows them.
  MonitorFactorsInWindow monitorFactorsInWindow;
  // Set once the start-up has looked for Options.ini; only then is it written.
  bool optionsFileRead = false;
  // It was there but could not be read, or not in an encoding it is read
  // in: it is left as it is.
  bool optionsFileUnreadable = false;
  // It is left as it is for its encoding and the user has not been told yet.
  bool optionsFileKeptUntold = false;
  PlacementAids placementAids;
  OverlayScreens overlayScreens;
  PictureExport pictureExport;
  LiveAids liveAids;
  // Set once the start-up has read AppData.dat; before that the shutdown
  // must not write the blank settings over the stored ones.
  bool settingsFileRead = false;
  // Set when InfoLog.txt was there but could not be read; rewriting it then
  // would lose the announcements it holds.
  bool noticeLogUnreadable = false;

  FrmMain frmMain;
  FrmMnu frmMnu;
  FrmScale frmScale;
  FrmMessage frmMessage;
  FrmInfo frmInfo;
  FrmLogo frmLogo;
  FrmLoupe frmLoupe;
  FrmKnownLength frmKnownLength;

  FrmHistory frmHistory;
  FrmOptions frmOptions;

  // One for each entry of frmMessage.Combo1, as long as the list lives.
  std::vector<ResultSource> resultSources;

  // The results measured, History.csv's among them.
  History history;
  // History.csv: what is on it, what waits for it.
  HistoryFileState historyFile;
  // The results shown on the overlay; they outlive its closing, not the run.
  KeptMeasurements kept;

  // Message boxes and modal dialogs up now; the hot key waits for none.
  int modalsShown = 0;
  // Another program holds the hot key and the user has not been told yet.
  bool hotKeyTakenUntold = false;
  // The id the overlay's hot key is held under on frmMain; 0: none is held.
  int overlayHotKeyId = 0;

  Requests requests;

  bool isFormLoaded(const std::string& name) const { return desktop.isFormLoaded(name); }
  // A message box titled with the program's name. While the program is
  // closing none is shown and the answer is Yes.
  int showMessage(const std::string& text, MessageIcon icon, MessageButtons buttons = MessageButtons::Ok);
};

// Counts a modal dialog as shown for as long as it lives.
class ModalShown {
 public:
  explicit ModalShown(App& app) : app_(app) { ++app_.modalsShown; }
  ~ModalShown() { --app_.modalsShown; }
  ModalShown(const ModalShown&) = delete;
  ModalShown& operator=(const ModalShown&) = delete;

 private:
  App& app_;
};

}  // namespace zk
