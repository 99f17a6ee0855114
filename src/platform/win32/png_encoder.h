#pragma once

// PNG through the system's imaging component (WIC). Its DLL is loaded when
// first asked for, and its encoder is taken from the DLL's own class
// factory: no COM runtime is started for it.

#include "platform/picture.h"
#include "platform/services.h"
#include "platform/win32/system_library.h"

namespace zk::win32 {

// The tile's pixels as a PNG file, every pixel as it is (no alpha: the
// unused byte is dropped). NoEncoder when the DLL or its encoder is missing.
EncodedImage EncodePng(SystemLibrary& windowsCodecs, const PictureTile& image);

}  // namespace zk::win32
