#pragma once

namespace zk {

class App;

// "ルーペを表示": shows or hides the loupe, kept in Options.loupeShown.
void ToggleLoupe(App& app);
// Shows the loupe where it belongs (the overlay open and shown, the option
// on, a picture there, no popup menu up) beside the pointer, else hides it.
// `raise` puts it on top of the top-most windows again, above a result
// window that has just been raised.
void UpdateLoupe(App& app, bool raise = false);
// The picture was taken again.
void RefreshLoupePicture(App& app);
// The overlay closes: the loupe goes and lets go of the picture.
void CloseLoupe(App& app);
// One tick of the loupe's timer; a mouse message on the overlay.
void LoupeTick(App& app);
void LoupeMouseMoved(App& app);
// The wheel turned over the overlay: the zoom steps, larger away from the user.
void LoupeWheel(App& app, int delta);
// The overlay's popup menu opens / has closed: the loupe keeps out of its way.
void LoupeMenuOpening(App& app);
void LoupeMenuClosed(App& app);

}  // namespace zk
