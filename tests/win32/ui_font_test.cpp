#include <gtest/gtest.h>

#include "import_slot.h"
#include "platform/win32/fonts.h"
#include "platform/win32/win32_backend.h"

namespace zk::win32 {
namespace {

// Each walk through the system's font list, as the program makes it.
int walks = 0;
ImportHook<decltype(&EnumFontFamiliesExW)>* walkHook = nullptr;
int WINAPI CountWalk(HDC dc, LPLOGFONTW font, FONTENUMPROCW proc, LPARAM data, DWORD flags) {
  ++walks;
  return walkHook->original()(dc, font, proc, data, flags);
}

TEST(UiFont, ItsFaceIsLookedUpOnceForTheProcessNotForEachBackendOrScreen) {
  // Whichever test came first, the face has been looked up by now.
  ASSERT_TRUE(CreateUiFont(96));
  ImportHook<decltype(&EnumFontFamiliesExW)> hook("gdi32.dll", "EnumFontFamiliesExW", &CountWalk);
  ASSERT_TRUE(hook.active());
  walkHook = &hook;
  walks = 0;
  {
    Win32Backend another;
    EXPECT_TRUE(another.uiFont());
  }
  const GdiObject<HFONT> larger = CreateUiFont(144);
  EXPECT_TRUE(larger);
  EXPECT_EQ(walks, 0);
  walkHook = nullptr;
}

}  // namespace
}  // namespace zk::win32
