#pragma once

#include "platform/services.h"

namespace zk {

class App;

// The gap around the pointer's pixel, traced again only when that pixel,
// the picture or the tolerance changed: the row's and the column's span in
// the ruler's colour with a tick across each end, each labelled with what
// "X座標距離を計測" / "Y座標距離を計測" would give for markers on its ends.
// Hidden while the option is off and while a click would not fix a span.
void UpdateGapTrace(App& app, PixelPoint pointer);
void HideGapTrace(App& app);

// A left click at `at` while the gap trace shows: markers 0 and 1 go to the
// ends of the row's span (with Shift, 1 in `shift`, of the column's), and
// the span is measured as X (Y) distance. False when the gap trace takes no
// click: off, three-point mode, a guide line being placed, no picture.
bool FixGapSpan(App& app, PixelPoint at, int shift);

}  // namespace zk
