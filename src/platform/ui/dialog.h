#pragma once

namespace zk::ui {

class Control;
class Form;

// Shows the form as a modal dialog of owner (nullptr: of no form) and
// returns once the dialog is hidden or unloaded, or the program ends. The
// owner takes no input meanwhile. Like a message box, this is a point where
// the handler that calls it waits while other events run. A dialog already
// shown is left as it is.
void ShowModal(Form& dialog, Form* owner);

enum class DialogKey { Enter, Escape };

// In a form with a default button, Enter clicks the button that has the
// focus, else the default one; in a form with a cancel button, Esc clicks
// that. Only a button that is shown and enabled (its containers too) takes
// a key; a form with neither takes none. True when a button took the key.
bool PressDialogKey(Form& form, DialogKey key, Control* focus = nullptr);

}  // namespace zk::ui
