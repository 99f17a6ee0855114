#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/hot_key.h"
#include "platform/ui/control.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/text_shape.h"

namespace zk {

// What the save dialog offers. Texts are UTF-8.
struct SaveFileRequest {
  std::string title;
  std::string fileName;          // suggested
  std::string folder;            // where it opens; empty: the system's choice
  std::string filterName;        // "CSV ファイル (*.csv)"
  std::string pattern;           // "*.csv"
  std::string defaultExtension;  // added to a name typed without one: "csv"
};

// A backend's view of the ui model. It mirrors model changes into native
// windows and reports native input back through the model's entry points;
// it never decides what an event means and never echoes the model's own
// changes back as user events.
class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // Native window and controls for a loading form (still hidden). False
  // when the window could not be created; the form then stays unloaded.
  virtual bool createForm(ui::Form& form) = 0;
  virtual void destroyForm(ui::Form& form) = 0;
  virtual void formChanged(ui::Form& form, ui::FormProp prop) = 0;
  virtual void controlChanged(ui::Control& control, ui::Prop prop) = 0;
  // Modal popup at the cursor; returns the chosen item or nullptr. Before
  // it returns, activation goes back to returnTo when that is shown.
  virtual ui::MenuItem* trackPopupMenu(ui::Form& host, ui::MenuItem& menu, ui::Form* returnTo) = 0;
  virtual void dragByCaption(ui::Form& form) = 0;
  // Form::captureMouse.
  virtual void captureMouse(ui::Form& form, bool on) = 0;
  // The form's visible region (Form::setWindowRegion). A backend that cannot
  // shape windows shows them whole.
  virtual void setWindowRegion(ui::Form&, const ui::WindowRegion&) {}
  // Form::clearWindowRegion.
  virtual void clearWindowRegion(ui::Form&) {}
  virtual std::uintptr_t nativeHandle(const ui::Form& form) const = 0;
  // What a text takes drawn as a text shape draws it, at the screen's DPI.
  virtual ui::TextExtent textExtent(const std::string& text) = 0;

  // The notification-area icon of a form (tip in UTF-8). Events on it reach
  // the form's onTrayMessage with the mouse message number (513 left down,
  // 516 right down, 517 right up). Add answers whether the shell took it.
  // When the shell restarts, the backend puts the icon back itself and
  // raises onTrayIconLost only when the new shell refuses it.
  virtual bool trayAdd(ui::Form& form, const std::string& tip) = 0;
  virtual bool trayDelete(ui::Form& form) = 0;
  virtual void setForegroundWindow(ui::Form& form) = 0;
  // A balloon tip (information icon) on the form's notification-area icon;
  // false when the form has no icon or the shell refused.
  virtual bool trayBalloon(ui::Form& form, const std::string& title, const std::string& text) = 0;

  // A combination that reaches the form's onHotKey with this id wherever
  // the focus is, without key repeat, until it is unregistered or the form
  // unloaded. Registering an id again replaces its combination.
  virtual HotKeyRegistration registerHotKey(ui::Form& form, int id, const HotKey& hotKey) = 0;
  virtual void unregisterHotKey(ui::Form& form, int id) = 0;

  // The system's save dialog, modal to owner (nullptr: to no window): the
  // chosen path, or nullopt when the user cancelled. Overwriting a file is
  // asked about in the dialog.
  virtual std::optional<std::string> chooseSaveFile(ui::Form* owner, const SaveFileRequest& request) = 0;

  // A modal dialog (ui::ShowModal): before the loaded dialog shows, owner
  // (nullptr: none) becomes its owner and takes no input until the dialog
  // is hidden or unloaded; then events run until that happens.
  virtual void beginModal(ui::Form& dialog, ui::Form* owner) = 0;
  virtual void runModal(ui::Form& dialog) = 0;
};

}  // namespace zk
