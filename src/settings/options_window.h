#pragma once

namespace zk {

class App;

// "オプション...": the options window, modeless, opened showing Options or
// brought to the front when it is open already. OK takes every setting
// from its controls, or refuses with a message and changes nothing: a
// number out of its range, a combination that cannot be a hot key, one
// another program holds. Taken, the hot key is held, Options changes and
// an open overlay follows. キャンセル changes nothing; 既定に戻す puts the
// defaults in the controls, to be taken by OK.
void OpenOptionsWindow(App& app);

// The menu item and frmOptions' controls.
void WireOptionsWindow(App& app);

}  // namespace zk
