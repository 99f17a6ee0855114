// Draws a text (lines parted by line feeds) as the program draws its labels
// and text shapes (its user-interface font at 96 dpi) and prints the pixels, so that a test can tell which
// text a window shows from the window's pixels alone: a label paints its text and keeps no window of its own
// to ask.
//
//   zelkora_text_image TEXT BACK FORE
//       TEXT in colour FORE on BACK (both RRGGBB); prints "WIDTH HEIGHT" and
//       then one line of WIDTH RRGGBB values for each row of the drawing.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/win32/fonts.h"
#include "platform/win32/gdi.h"
// After the window headers gdi.h brings.
#include <shellapi.h>

namespace {

constexpr int kWidth = 240, kHeight = 80;

COLORREF ColourOf(const char* hex) {
  const unsigned long rgb = std::strtoul(hex, nullptr, 16);
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: zelkora_text_image TEXT BACK FORE\n");
    return 2;
  }
  // The text from the wide command line: argv holds it in the system's code
  // page, which may lack its characters.
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide || count != 4) return 2;
  const std::wstring text(wide[1]);
  LocalFree(wide);

  const zk::win32::ScreenDc screen;
  const zk::win32::GdiObject<HFONT> font = zk::win32::CreateUiFont(96);
  if (!screen || !font) return 1;
  const BITMAPINFO info = zk::win32::TopDownDibInfo(kWidth, kHeight);
  void* bits = nullptr;
  const zk::win32::MemoryDc memory(screen.get());
  const zk::win32::GdiObject<HBITMAP> dib(
      CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!memory || !dib || !bits) return 1;
  {
    const zk::win32::Selection selected(memory.get(), dib.get());
    const zk::win32::Selection selectedFont(memory.get(), font.get());
    RECT r{0, 0, kWidth, kHeight};
    const zk::win32::GdiObject<HBRUSH> back(CreateSolidBrush(ColourOf(argv[2])));
    FillRect(memory.get(), &r, back.get());
    SetBkMode(memory.get(), TRANSPARENT);
    SetTextColor(memory.get(), ColourOf(argv[3]));
    DrawTextW(memory.get(), text.c_str(), static_cast<int>(text.size()), &r, DT_LEFT | DT_WORDBREAK);
    GdiFlush();
  }
  std::printf("%d %d\n", kWidth, kHeight);
  const auto* pixel = static_cast<const unsigned*>(bits);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) std::printf(x ? " %06X" : "%06X", *pixel++ & 0xFFFFFFu);
    std::printf("\n");
  }
  return 0;
}
