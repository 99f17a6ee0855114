// A small known picture anywhere on the virtual screen, for the tests on
// several monitors (the pattern window's picture is fixed on the primary).
//
//   zelkora_placed_pattern LEFT TOP
//       white from (LEFT, TOP), 400 x 200 pixels; in it a black rectangle of
//       200 x 100 pixels from (LEFT + 100, TOP + 50). Screen pixels, which are
//       negative left of or above the primary.
//
// Shown as the pattern window is (pattern_host.h).
#define UNICODE
#define _UNICODE
#include <windows.h>

#include <cstdlib>

#include "pattern_host.h"

namespace {

constexpr int kWidth = 400, kHeight = 200;
constexpr RECT kRectangle{100, 50, 300, 150};

void Paint(HDC dc) {
  const RECT field{0, 0, kWidth, kHeight};
  FillRect(dc, &field, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  FillRect(dc, &kRectangle, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const int left = std::atoi(argv[1]), top = std::atoi(argv[2]);
  return RunPatternWindow(L"ZelkoraPlacedPattern", RECT{left, top, left + kWidth, top + kHeight}, {Paint});
}
