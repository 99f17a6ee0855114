#pragma once

#include "platform/services.h"
#include "platform/ui/form.h"
#include "program/markers.h"

namespace zk {

// The screen pixel of a point in screen twips (the primary's factor).
PixelPoint ScreenPixelOf(const ScreenMetrics& screen, TwipPoint p);

// Centres a form on the monitor of a screen pixel (the nearest one for a
// pixel on none) as centreOnScreen centres it on the primary, then moves it
// only as far as it takes to lie wholly inside that monitor's work area.
void CentreOnMonitorOf(ui::Form& form, PixelPoint at);

}  // namespace zk
