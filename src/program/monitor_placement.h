#pragma once

#include "platform/services.h"
#include "platform/ui/form.h"

namespace zk {

// Centres a form on the monitor of a screen pixel (the nearest one for a
// pixel on none) as centreOnScreen centres it on the primary, then moves it
// only as far as it takes to lie wholly inside that monitor's work area.
void CentreOnMonitorOf(ui::Form& form, PixelPoint at);

}  // namespace zk
