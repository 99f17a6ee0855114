#pragma once

#include "platform/services.h"

namespace zk {

class App;

// The overlay's keys of the aids to placing precisely, beside the arrow
// keys of nudging.
inline constexpr int kKeyLoupe = 0x5A;       // Z
inline constexpr int kKeySnap = 0x53;        // S
inline constexpr int kKeyCopyColour = 0x43;  // C
inline constexpr int kKeyRetake = 0x74;      // F5

// The picture of the screen beneath, taken as the overlay opens (it is not
// shown yet) and let go of as it closes. No window of the program is ever
// in it: every form on the screen steps aside while it is taken.
void TakeOverlayPicture(App& app);
void ReleaseOverlayPicture(App& app);
// "画面を取り込み直す": the picture again, the overlay and every other form
// of the program stepping aside meanwhile; markers, lines and states stay as
// they were. When one of them cannot step aside, none is in a picture: the
// retake is refused with a beep, the picture there was kept. While a message
// box or a dialog is up (only a display change comes then) the picture
// there was is kept too.
void RetakeOverlayPicture(App& app);
// Key C: the colour of the pointer's pixel on the picture to the clipboard,
// as "#RRGGBB". Nothing without a picture or off it.
void CopyPointerColour(App& app);
// "エッジに吸着": turns snapping on or off.
void ToggleSnapping(App& app);
// Runs the aid a key stands for; false for any other key.
bool RunPlacementAidKey(App& app, int keyCode);
// The pixel a left click at `at` places on: snapped to an edge of the
// picture while snapping is on, unless Alt is held (shift bit 4).
PixelPoint SnappedClick(const App& app, PixelPoint at, int shift);

}  // namespace zk
