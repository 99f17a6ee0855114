#pragma once

#include "platform/win32/windows_headers.h"

namespace zk::win32 {

// The user-interface font (9 point, Japanese-capable) at the given vertical
// DPI; nullptr when none can be made.
HFONT CreateUiFont(int dpiY);

}  // namespace zk::win32
