#pragma once

#include <string>

#include "platform/win32/gdi.h"

namespace zk::win32 {

// The user-interface font (9 point, Japanese-capable) at the given vertical
// DPI; empty when none can be made.
GdiObject<HFONT> CreateUiFont(int dpiY);
// A font the program names (face, points, weight, slant, Japanese charset)
// at the given vertical DPI. A face that is not installed gives way to one
// the font mapper picks for the charset, so Japanese text still shows.
GdiObject<HFONT> CreateNamedFont(const std::wstring& face, double points, bool bold, bool italic,
                                 bool japaneseCharset, int dpiY);

}  // namespace zk::win32
