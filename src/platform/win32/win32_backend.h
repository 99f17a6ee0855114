#pragma once

// The Win32 backend. Internal to src/platform/win32 (and its tests): the
// rest of the program sees only zk::Backend.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/http.h"
#include "platform/line_damage.h"
#include "platform/ui/controls.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/sketch.h"
#include "platform/ui/text_shape.h"
#include "platform/win32/gdi.h"
#include "platform/win32/native_control.h"
#include "platform/win32/sketch_paint.h"
#include "platform/win32/system.h"
#include "platform/win32/system_library.h"
#include "platform/win32/windows_headers.h"

namespace zk::win32 {

// Private messages of a form's window.
// Posted for line changes made outside a message of a form: repaint what the
// lines left and now cover.
inline constexpr UINT kFlushLineDamage = WM_APP + 1;
// The owner window's timer that tells the forms of a new monitor layout.
inline constexpr UINT_PTR kDisplaySettledTimer = 1;
inline constexpr UINT kTrayCallback = WM_APP + 2;  // the notification-area icon's events

class Win32Backend;

// A control the form draws itself: where it was last drawn (client
// pixels), so that a change repaints that place and the new one.
struct WindowlessControl final : ui::Peer {
  RECT drawn{};
  // A picture box's shown picture pixels, one a cell, kept from paint to
  // paint while the form shows.
  DibSurface cells;
  // A sketch's items as the window shows them (none while hidden): a change
  // repaints what differs from them.
  std::vector<ui::SketchItem> sketchShown;
  std::vector<PixelRect> sketchBounds;  // of each of them
  void showSketch(std::vector<ui::SketchItem> items) {
    sketchShown = std::move(items);
    sketchBounds.clear();
    for (const ui::SketchItem& item : sketchShown) sketchBounds.push_back(ui::BoundsOf(item));
  }
  // Its plates as drawn, from the first paint that needs them while the
  // form shows.
  std::unique_ptr<PlateCache> plates;
};

// The native window of a loaded form and everything the backend keeps for it.
struct FormWindow final : ui::Peer {
  FormWindow(Win32Backend& b, ui::Form& f) : backend(b), form(f) {}
  Win32Backend& backend;
  ui::Form& form;
  HWND hwnd = nullptr;
  HWND tooltip = nullptr;
  // Above 0 while the model's own changes are applied: what the window
  // reports meanwhile is no user input.
  int applying = 0;
  LineDamage lineDamage;
  std::vector<PixelRect> textDamage;  // text shapes' plates, old and new, to invalidate with the lines
  bool flushPosted = false;
  BackBuffer backBuffer;  // the client area, drawn here and copied to the screen
  bool nativeControlsMade = false;
  bool iconsGiven = false;
  std::unordered_map<HWND, NativeControl*> controls;  // native child -> its peer
  std::vector<HWND> frames;
  bool dialogKeys = false;  // Tab, arrows and accelerators move through the controls
  HWND lastFocus = nullptr;
  ui::Label* pressedLabel = nullptr;  // left button went down on it; Click on release over it
  bool mouseCaptured = false;         // the model holds the mouse (Form::captureMouse)
  bool geometryPending = false;       // moved while minimised: applied on restore
  bool trayIcon = false;
  std::string trayTip;       // to add the icon again for a new shell
  std::vector<int> hotKeys;  // ids registered on this window
  // A modal dialog's owner, disabled until the dialog hides or goes.
  HWND modalOwner = nullptr;
  // How it is out of pictures of the screen: left out of captures, or cut
  // to an empty region.
  enum class Aside { No, Excluded, Cut } aside = Aside::No;
};

// Lets go of what a form paints through (its back buffer, its picture boxes'
// cells): a hidden form holds none of it, and a new screen may want others.
void ReleasePaintBuffers(FormWindow& w);

// Counts a stretch in which the model's changes are mirrored.
class ApplyingModel {
 public:
  explicit ApplyingModel(FormWindow& w) : w_(w) { ++w_.applying; }
  ~ApplyingModel() { --w_.applying; }
  ApplyingModel(const ApplyingModel&) = delete;
  ApplyingModel& operator=(const ApplyingModel&) = delete;

 private:
  FormWindow& w_;
};

// Colours of the ui model (0x00BBGGRR, or a system colour with the top bit set).
COLORREF ResolveColour(ui::Colour colour);

// A popup built from a menu tree; command ids index the chosen items.
struct PopupMenu {
  PopupMenu() = default;
  ~PopupMenu();
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;
  HMENU handle = nullptr;
  std::vector<ui::MenuItem*> commands;  // command id n is commands[n - 1]
  ui::MenuItem* itemFor(UINT command) const;
};
// Visible children only; disabled items greyed, checked ones checked.
std::unique_ptr<PopupMenu> BuildPopupMenu(ui::MenuItem& menu);

class Win32Backend final : public Backend, public WindowSystem, public Services {
 public:
  Win32Backend();
  ~Win32Backend() override;
  Win32Backend(const Win32Backend&) = delete;
  Win32Backend& operator=(const Win32Backend&) = delete;

  WindowSystem& windows() override { return *this; }
  Services& services() override { return *this; }
  int run(ui::Desktop& desktop) override;

  // --- WindowSystem (form_window.cpp, controls.cpp, menus.cpp, tray) ---
  bool createForm(ui::Form& form) override;
  void destroyForm(ui::Form& form) override;
  void formChanged(ui::Form& form, ui::FormProp prop) override;
  void controlChanged(ui::Control& control, ui::Prop prop) override;
  ui::MenuItem* trackPopupMenu(ui::Form& host, ui::MenuItem& menu, ui::Form* returnTo) override;
  void dragByCaption(ui::Form& form) override;
  // input.cpp
  void captureMouse(ui::Form& form, bool on) override;
  void setWindowRegion(ui::Form& form, const ui::WindowRegion& region) override;
  void clearWindowRegion(ui::Form& form) override;
  std::uintptr_t nativeHandle(const ui::Form& form) const override;
  // paint.cpp
  ui::TextExtent textExtent(const std::string& text) override;
  bool trayAdd(ui::Form& form, const std::string& tip) override;
  bool trayDelete(ui::Form& form) override;
  void setForegroundWindow(ui::Form& form) override;
  bool trayBalloon(ui::Form& form, const std::string& title, const std::string& text) override;
  // hot_keys.cpp
  HotKeyRegistration registerHotKey(ui::Form& form, int id, const HotKey& hotKey) override;
  void unregisterHotKey(ui::Form& form, int id) override;
  // save_dialog.cpp
  std::optional<std::string> chooseSaveFile(ui::Form* owner, const SaveFileRequest& request) override;
  // modal.cpp
  void beginModal(ui::Form& dialog, ui::Form* owner) override;
  void runModal(ui::Form& dialog) override;

  // --- Services (backend.cpp and the files named after each service) ---
  ScreenMetrics screen() const override;
  // monitors.cpp
  MonitorList monitors() const override;
  // monitor_description.cpp
  void describeMonitors(MonitorList& monitors) const override;
  PixelPoint cursorPos() const override;
  PixelPoint dragDistance() const override;
  void yield() override;
  void waitForEvents(int maxMilliseconds) override;
  int messageBox(const std::string& text, MessageIcon icon, MessageButtons buttons) override;
  void beep() override;
  bool clipboardClear() override;
  bool clipboardSetText(const std::string& utf8) override;
  std::string programFolder() const override;
  bool fileExists(const std::string& path) const override;
  std::optional<std::string> readFileBytes(const std::string& path, std::size_t maxBytes) override;
  bool replaceFileBytes(const std::string& path, const std::string& bytes) override;
  FileRead readFile(const std::string& path, std::size_t maxBytes) override;
  FileFault replaceFile(const std::string& path, const std::string& bytes) override;
  FileFault appendFile(const std::string& path,
                       const std::function<std::string(const FileEnds&)>& compose) override;
  FileFault renameFile(const std::string& from, const std::string& to) override;
  std::optional<std::string> utf8FromCodePage932(const std::string& bytes) const override;
  std::optional<std::string> codePage932FromUtf8(const std::string& utf8) const override;
  bool anotherCopyRunning() override;
  // Asynchronous WinHTTP while this thread keeps running window events;
  // the fetch ends as soon as the program ends.
  std::optional<HttpResponse> httpGet(const HttpRequest& request) override;
  // screen_picture.cpp
  std::optional<Picture> takeScreenPicture(const std::vector<PixelRect>& areas) override;
  bool stepAside(ui::Form& form) override;
  void comeBack(ui::Form& form) override;
  // picture_drawing.cpp: the picture handed on, its PNG and the clipboard
  std::optional<Picture> drawPicture(const PictureView& screen, PixelRect area, ScreenPixel outside,
                                     const std::vector<ui::SketchItem>& items,
                                     PixelPoint itemsOrigin) override;
  EncodedImage encodePng(const PictureTile& image) override;
  bool clipboardSetImage(const PictureTile& image, const std::string& png) override;
  std::string picturesFolder() const override;

  // For the tests, where the system keeps no EDID (Wine): the EDID of a
  // display ("\\.\DISPLAY1"), given in place of the one the system keeps.
  void giveEdidForTests(const std::string& display, const std::string& edid);

  // --- inside the backend ---
  FormWindow* windowOf(const ui::Form& form) const;
  // The form window behind a handle, or nullptr for any other window.
  FormWindow* formWindowAt(HWND hwnd) const;
  // Runs one message: dialog keys for forms with controls, then dispatch.
  void dispatch(MSG& msg);
  // No form is left and the event loop has seen the quit, or is about to:
  // whatever the program still waits for ends.
  bool programEnding() const;
  // Invalidates what the form's lines left and now cover.
  void flushLineDamage(FormWindow& w);
  // The same for every form: before the program waits or runs a loop of
  // the system's own (a message box, a popup menu), so that what it changed
  // shows meanwhile.
  void flushAllLineDamage();
  // The display's size, depth or settings may have changed.
  void screenChanged();
  // monitors.cpp: the forms hear of a changed layout once it has settled.
  void displayMayHaveChanged();
  void displaySettled();
  UINT monitorDpi(HMONITOR monitor) const;
  MonitorList enumerateMonitors() const;

  double twipsPerPixelX() const { return tppX_; }
  double twipsPerPixelY() const { return tppY_; }
  // A size given in pixels at 96 dpi, at the screen's factor.
  int scaledPixels(int pixelsAt96) const;
  HBRUSH brushFor(COLORREF colour);
  // The font of the controls and drawn texts, at the screen's DPI; made at
  // its first use, which comes after the tray icon.
  HFONT uiFont();
  // A font the model names, the user-interface font for an unnamed one, at
  // `scale` times its size at the screen's DPI (a form's text scale).
  HFONT fontFor(const ui::Font& font, double scale = 1);
  // The user-interface font at a DPI of its own, whatever the screen's.
  HFONT uiFontAtDpi(int dpi);
  // Draws part of the form through its back buffer onto target; with a
  // clip region (client pixels), only what lies in it.
  void drawBuffered(FormWindow& w, HDC target, const RECT& area, POINT targetOrigin, HRGN clip = nullptr);

  // Client-area pixels of a control (containers' offsets added).
  RECT clientRectOf(const ui::Control& c) const;
  // Repaints part of the client area, frames lying over it included.
  void invalidateClient(FormWindow& w, const RECT& r);
  // The frames' part of such a repaint: they do not draw under the form.
  void invalidateFramesOver(FormWindow& w, const RECT& r);
  // Repaints the rectangles (client pixels) with one request for them all.
  void invalidateRects(FormWindow& w, const std::vector<PixelRect>& rects);

  static LRESULT CALLBACK FormProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  // The hidden owner window hears the system's broadcasts, forms or none.
  static LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT handleMessage(FormWindow& w, UINT msg, WPARAM wParam, LPARAM lParam);

  // form_window.cpp
  void applyForm(FormWindow& w, ui::FormProp prop);
  void applyVisibility(FormWindow& w);
  void applyGeometry(FormWindow& w);
  void reportNativeGeometry(FormWindow& w, std::optional<ui::WindowState> state);

  // window_services.cpp: a new shell asks every window to add its icon again
  void onShellRestarted(FormWindow& w);

  // input.cpp
  LRESULT onMouseButton(FormWindow& w, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT onMouseMove(FormWindow& w, WPARAM wParam, LPARAM lParam);
  LRESULT onLeftButtonUp(FormWindow& w, LPARAM lParam);
  LRESULT onCaptureChanged(FormWindow& w, HWND taker);
  ui::Label* labelAt(FormWindow& w, POINT p) const;
  ui::MouseEvent mouseEventAt(const FormWindow& w, POINT p, int buttons, int shift) const;
  bool overFrame(FormWindow& w, POINT p) const;

  // paint.cpp
  void paint(FormWindow& w);
  void drawContent(FormWindow& w, HDC dc, const RECT& area);
  // The line's ends in client pixels: its pixels less the form's origin.
  void drawLine(HDC dc, const ui::Line& line, PixelPoint origin, const RECT& area);
  // A line between two pixels as drawLine draws it, wherever it is asked to.
  void drawLinePixels(HDC dc, int x1, int y1, int x2, int y2, int penWidth, COLORREF colour,
                      const RECT& area);
  void drawPictureBox(HDC dc, const ui::PictureBox& box, const RECT& area);
  void drawTextShape(HDC dc, const ui::TextShape& shape, const RECT& area);
  void noteLineChange(FormWindow& w, const ui::Line& line);
  void refreshWindowless(FormWindow& w, ui::Control& c);
  // Repaints the bounds of the items that came, went or changed.
  void refreshSketch(FormWindow& w, ui::Control& c);

  // controls.cpp (what every kind shares; each kind in control_<kind>.cpp)
  // At load: the places of the controls the form draws, and its timers.
  void placeDrawnControls(FormWindow& w);
  // The native controls and the tooltips, once, when the form first shows:
  // a form loaded hidden (the main window, which starts in the tray) makes
  // none of them until then. Each is made from the model's state of that
  // moment, so what the model did meanwhile shows.
  void prepareToShow(FormWindow& w);
  void createNativeControls(FormWindow& w);
  void createControl(FormWindow& w, ui::Control& c, bool startsGroup);
  void applyControl(FormWindow& w, ui::Control& c, ui::Prop prop);
  void applyChildrenOf(FormWindow& w, ui::Control& frame, ui::Prop prop);
  // The control that had the focus became unusable: focus goes on.
  void moveFocusOnFrom(FormWindow& w, HWND control);
  // control_events.cpp: a child's notifications, to its peer
  NativeControl* peerOf(FormWindow& w, HWND child) const;
  LRESULT onCommand(FormWindow& w, HWND child, UINT code);
  LRESULT onNotify(FormWindow& w, WPARAM wParam, LPARAM lParam);
  LRESULT onScroll(FormWindow& w, HWND child);
  LRESULT onControlColour(FormWindow& w, UINT msg, HDC dc, HWND child);
  bool onDrawItem(FormWindow& w, const DRAWITEMSTRUCT& item);

  // tooltips.cpp
  void updateToolTip(FormWindow& w, ui::Control& c);
  void applyToolTipWidth(FormWindow& w);

  // dpi.cpp
  LRESULT onDpiChanged(FormWindow& w, WPARAM wParam);
  SystemDpi primaryScreenDpi() const;
  // New factors and fonts for the primary screen's DPI; false when unchanged.
  bool applyScreenDpi(SystemDpi dpi);
  // The window's pixels and fonts again from the form's twips.
  void relayout(FormWindow& w);

  // modal.cpp: a dialog hiding or going enables its owner first, so that
  // the owner, not another program, is activated next
  void releaseModalOwner(FormWindow& w);
  // An owner going away leaves its dialog to the hidden owner window.
  void orphanModalDialogsOf(FormWindow& owner);
  // hot_keys.cpp
  void unregisterHotKeys(FormWindow& w);

  // timers.cpp
  void applyTimer(FormWindow& w, ui::Timer& t);
  void onTimer(FormWindow& w, WPARAM id);

  // backend.cpp: a font the model names, made once for each DPI.
  HFONT fontAtDpi(const ui::Font& font, int dpi);

  HINSTANCE instance_ = nullptr;
  ATOM formClass_ = 0;
  ATOM ownerClass_ = 0;
  ATOM panelClass_ = 0;
  HWND ownerWindow_ = nullptr;  // hidden: keeps forms off the taskbar, owns the clipboard
  UINT taskbarCreated_ = 0;     // broadcast when a shell starts
  HFONT font_ = nullptr;        // ownFont_, or a stock font when none could be made; null until first used
  GdiObject<HFONT> ownFont_;
  HICON programIcon_ = nullptr;
  HICON smallIcon_ = nullptr;
  double tppX_ = 15.0;
  double tppY_ = 15.0;
  // The primary screen's size in pixels, asked once until the display
  // changes: each question is a round trip to the window system.
  mutable std::optional<std::pair<int, int>> screenSize_;
  // Above 0 while a message of a form is handled: line changes are
  // invalidated when it returns instead of through a posted message.
  int handlingMessages_ = 0;
  ui::Desktop* desktop_ = nullptr;
  bool quitSeen_ = false;  // a WM_QUIT came while no form was loaded
  std::vector<FormWindow*> live_;
  std::unordered_map<COLORREF, GdiObject<HBRUSH>> brushes_;
  std::map<std::tuple<std::string, double, bool, bool, bool, int>, GdiObject<HFONT>> namedFonts_;  // by DPI
  SingleInstanceLock singleInstance_;
  // Texts are measured in it, the user-interface font selected for each.
  std::unique_ptr<MemoryDc> measureDc_;
  // Loaded when the feature is first used.
  SystemLibrary comdlg32_{L"comdlg32.dll"};            // the save dialog
  SystemLibrary winhttp_{L"winhttp.dll"};              // the notice fetch
  SystemLibrary windowsCodecs_{L"windowscodecs.dll"};  // the picture's PNG
  mutable SystemLibrary shcore_{L"shcore.dll"};        // each monitor's DPI
  // Each monitor's EDID, when one is first described.
  mutable SystemLibrary setupapi_{L"setupapi.dll"};
  mutable SystemLibrary advapi32_{L"advapi32.dll"};
  std::map<std::string, std::string> edidOfDisplayForTests_;
  // The list last described (as asked, as described), until the display changes.
  mutable std::optional<std::pair<MonitorList, MonitorList>> descriptionCache_;
  // The layout the forms were last told of.
  MonitorList knownMonitors_;
  // The layout as last asked, until the display changes.
  mutable std::optional<MonitorList> monitorCache_;
  int nextControlId_ = 100;
};

// Visible itself and in every container (a hidden frame hides its contents).
bool ShownOnForm(const ui::Control& c);
// Enabled itself and in every container.
bool UsableOnForm(const ui::Control& c);

// Twips from the form's client area to the control's own origin.
POINT OriginTwips(const ui::Control& c);

// True while the form still has this window (handlers may unload it).
bool StillShown(const ui::Form& form, const FormWindow* w, HWND hwnd);

}  // namespace zk::win32
