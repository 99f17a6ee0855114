#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/twips.h"
#include "platform/ui/control.h"
#include "platform/ui/menu.h"

namespace zk::ui {

class Desktop;

enum class BorderStyle : std::uint8_t { None, FixedSingle, Sizable };
enum class WindowState : std::uint8_t { Normal, Minimized, Maximized };

// Why a form is asked to close.
enum class CloseReason : std::uint8_t {
  UserCloseBox,   // the close box, Alt+F4, the system menu, another program's WM_CLOSE
  Code,           // the program unloads it
  SessionEnding,  // Windows is logging off or shutting down
};

enum class FormProp : std::uint8_t {
  Geometry,
  Caption,
  Visible,
  WindowState,
  BackColor,
  Topmost,
  Alpha,
  Origin,
  TextScale,
};

// A window's visible region: its whole rectangle combined by exclusive-or
// with a cut, then joined with further rectangles, in pixels relative to the
// window's top-left corner. A cut inside the window makes a hole; parts of
// it outside show nothing.
struct WindowRegion {
  PixelRect whole;
  PixelRect cut;
  std::vector<PixelRect> joined{};
  // Exactly these rectangles.
  static WindowRegion Of(const std::vector<PixelRect>& rects);
  friend bool operator==(const WindowRegion&, const WindowRegion&) = default;
};

// A top-level window. Controls register themselves on construction; the
// form's constructor sets their design-time state, which every load
// restores, so each load starts from the design.
class Form {
 public:
  Form(Desktop& desktop, std::string name);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& name() const { return name_; }
  Desktop& desktop() const { return desktop_; }

  // --- design properties (set in the constructor) ---
  BorderStyle borderStyle = BorderStyle::None;
  bool minButton = false;
  bool maxButton = false;
  bool showInTaskbar = false;
  bool hasIcon = false;
  bool canCancelClose = false;  // only the main window may refuse to close
  // Never activated, by a click or by being shown (a tool window beside the
  // pointer); such a form is also left out of the task switcher.
  bool noActivate = false;
  // Mouse input passes through to whatever lies beneath.
  bool clickThrough = false;

  // --- run-time properties, twips ---
  int left() const { return s_.left; }
  int top() const { return s_.top; }
  int width() const { return s_.width; }
  int height() const { return s_.height; }
  void move(int left, int top, int width, int height);
  void setLeft(int v) { move(v, s_.top, s_.width, s_.height); }
  void setTop(int v) { move(s_.left, v, s_.width, s_.height); }
  void setWidth(int v) { move(s_.left, s_.top, v, s_.height); }
  void setHeight(int v) { move(s_.left, s_.top, s_.width, v); }
  // Half the screen less half the form on each axis, in twips.
  void centreOnScreen();

  const std::string& caption() const { return s_.caption; }
  void setCaption(std::string c);
  Colour backColor() const { return s_.backColor; }
  void setBackColor(Colour c);
  WindowState windowState() const { return s_.windowState; }
  // A change of state raises Resize, as the user's minimise does.
  void setWindowState(WindowState st);
  bool visible() const { return s_.visible; }
  bool topmost() const { return s_.topmost; }
  std::optional<std::uint8_t> layeredAlpha() const { return s_.alpha; }
  // The pixel of the controls' coordinates at the top-left corner of the
  // client area (VB's ScaleLeft and ScaleTop, in pixels): a control at
  // twips t lies at client pixel TwipsToPixels(t) - origin, and the mouse's
  // x and y count from the same origin. The overlay's is the screen pixel of
  // its corner, so its controls stay in screen twips wherever it lies.
  PixelPoint origin() const { return s_.origin; }
  void setOrigin(PixelPoint origin);
  // The size of its drawn texts (labels, text shapes) against the
  // user-interface font at the screen's DPI: a form laid out for a monitor
  // of another DPI than the primary's draws them at that monitor's. 1 at
  // every load.
  double textScale() const { return s_.textScale; }
  void setTextScale(double scale);

  // --- lifecycle ---
  bool loaded() const { return loaded_; }
  // Creates the form (restoring its design) and runs Load; no-op if loaded.
  // A form whose native window cannot be created stays unloaded and runs
  // no Load; loaded() tells.
  void load();
  // Loads if needed, then shows.
  void show();
  void hide();
  // Runs the close query, then destroys the form unless it was cancelled
  // (only a form with canCancelClose may cancel). Returns true when unloaded.
  bool unload(CloseReason reason = CloseReason::Code);
  // From the start of a close query until it cancels the close, and from
  // the unload until the next load: the form is on its way out or gone.
  bool closing() const { return unloading_ || closed_; }

  // --- window-system calls ---
  // SetWindowPos(HWND_TOPMOST, left, top, width, height) in pixels.
  void setTopmostPixels(int leftPx, int topPx, int widthPx, int heightPx);
  // The same call with the form's current place, each twips value divided
  // by its axis's twips-per-pixel factor and rounded half to even.
  void setTopmostInPlace();
  // SetWindowLongW(GWL_EXSTYLE, WS_EX_LAYERED) + SetLayeredWindowAttributes(LWA_ALPHA).
  void makeLayered(std::uint8_t alpha);
  // CreateRectRgn twice, CombineRgn(RGN_XOR), SetWindowRgn with a redraw;
  // the window system owns the region from then on.
  void setWindowRegion(const WindowRegion& region);
  const std::optional<WindowRegion>& windowRegion() const { return s_.region; }
  // SetWindowRgn(none): the whole window shows again. Nothing reaches the
  // window when it has no region.
  void clearWindowRegion();
  // ReleaseCapture + WM_NCLBUTTONDOWN/HTCAPTION: the window follows the mouse.
  void dragByCaption();
  // SetCapture / ReleaseCapture: while held, the mouse's messages come to
  // this form wherever the pointer is, until MouseCaptureLost when another
  // window takes them.
  void captureMouse(bool on);
  // Shows a menu of this form at the cursor; the chosen item's command has
  // run when this returns. Returns the chosen item or nullptr. Activation
  // goes back to returnTo (when given and shown) before the command runs,
  // so the keyboard keeps working in the form that asked for the menu.
  // The command runs only while this form and returnTo are still loaded
  // and the program is not ending (Desktop::ending): the menu's modal loop
  // handles other events, a shutdown among them. While the program ends
  // no menu opens.
  MenuItem* popupMenu(MenuItem& menu, Form* returnTo = nullptr);
  // The native window handle as a number (0 while not loaded).
  std::uintptr_t handle() const;

  const std::vector<Control*>& controls() const { return controls_; }
  // Top-level menus owned by this form.
  MenuItem& addMenu(std::string name, std::string caption);
  const std::vector<std::unique_ptr<MenuItem>>& menus() const { return menus_; }

  // --- events ---
  std::function<void()> onLoad;
  // Set cancel to true to keep the form (honoured only with canCancelClose).
  std::function<void(bool& cancel, CloseReason reason)> onQueryUnload;
  std::function<void()> onUnload;
  std::function<void()> onResize;
  MouseHandler onMouseDown;
  MouseHandler onMouseMove;
  // The left button came up over the form (or anywhere while it holds the
  // mouse); the event's screen point is where that happened.
  MouseHandler onMouseUp;
  std::function<void()> onMouseCaptureLost;
  std::function<void(int keyCode, int shift)> onKeyDown;
  // The mouse wheel turned while the form has the keyboard: 120 a notch,
  // positive away from the user (a fine wheel sends parts of a notch).
  std::function<void(int delta, int shift)> onMouseWheel;
  // A close request from outside the program (close box, Alt+F4, session
  // end). Unset, the form unloads through its close query; a form whose
  // own close does more, or that must stay, sets its own.
  std::function<void(CloseReason reason)> onCloseRequest;
  // An event on the form's notification-area icon: the mouse message number
  // and the mouse buttons (MouseButton bits) held as it happened.
  std::function<void(int mouseMessage, int buttons)> onTrayMessage;
  // The screen's twips-per-pixel factors changed (its DPI); the backend has
  // already laid the form out again from its twips. A form whose contents
  // must keep their pixels (the overlay) follows here.
  std::function<void(double oldTwipsPerPixelX, double oldTwipsPerPixelY)> onScreenScaleChanged;
  // The monitors changed (one came or went, moved, or changed its size,
  // work area or DPI): Services::monitors() tells the new layout. Raised
  // once for a burst of changes, after onScreenScaleChanged.
  std::function<void()> onDisplayChanged;
  // The shell came back (Explorer restarted) and would not take the icon
  // again; the form no longer has one.
  std::function<void()> onTrayIconLost;
  // A hot key the form registered (WindowSystem::registerHotKey) was
  // pressed, wherever the focus is; its id.
  std::function<void(int id)> onHotKey;

  // --- backend entry points: native changes the user made ---
  // The native window moved or was resized (twips); raises Resize when the
  // size changed. No property change is echoed back.
  void nativeMoved(int left, int top, int width, int height);
  void nativeStateChanged(WindowState st);
  // A close request from outside; see onCloseRequest.
  void nativeCloseRequested(CloseReason reason);

  std::unique_ptr<Peer> peer;

  // Called by Control.
  void registerControl(Control* c) { controls_.push_back(c); }
  void unregisterControl(Control* c);
  void controlChanged(Control& c, Prop p);

 protected:
  // Subclasses call this at the end of their constructor.
  void finishDesign();

 private:
  struct State {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string caption;
    Colour backColor = 0x8000000F;
    WindowState windowState = WindowState::Normal;
    bool visible = false;
    bool topmost = false;
    std::optional<std::uint8_t> alpha;
    std::optional<WindowRegion> region;
    PixelPoint origin;
    double textScale = 1;
  };
  void notify(FormProp p);

  Desktop& desktop_;
  std::string name_;
  bool loaded_ = false;
  bool unloading_ = false;
  bool closed_ = false;  // unloaded, and not loaded again since
  State s_;
  State design_;
  std::vector<Control*> controls_;
  std::vector<std::unique_ptr<MenuItem>> menus_;
};

}  // namespace zk::ui
