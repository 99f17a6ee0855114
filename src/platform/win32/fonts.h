#pragma once

#include "platform/win32/gdi.h"

namespace zk::win32 {

// The user-interface font (9 point, Japanese-capable) at the given vertical
// DPI; empty when none can be made.
GdiObject<HFONT> CreateUiFont(int dpiY);

}  // namespace zk::win32
