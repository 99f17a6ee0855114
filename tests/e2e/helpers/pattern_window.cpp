// A known picture on the screen for the end-to-end tests: under Wine a
// picture of the screen sees Wine's windows only, so the pattern beneath the
// overlay is a window of its own (pattern_host.h).
//
//   zelkora_pattern_window
//       white from (300, 200) to (1300, 600); in it a black rectangle from
//       (400, 300) to (600, 400) (200 pixels wide), a block of #12AB3F from
//       (1000, 300) to (1100, 400), and a mosaic of 5 x 5 pixels from
//       (800, 450) to (805, 455) whose pixel (800 + i, 450 + j) has red
//       0x20 + 0x30 i, green 0x20 + 0x30 j and blue 0x40; and black lines
//       one pixel wide, upright at x 1120 and 1240 from y 440 to 590, level
//       at y 470 and 560 from x 1100 to 1280. Screen pixels, at 96 dpi.
//
// When a file named "next" turns up, the pattern changes, as the screen
// beneath a program does: the black rectangle reaches to x 650 (250 pixels
// wide) and the block turns #C0306A. The window then writes "next-painted"
// once it has painted the changed pattern.
#define UNICODE
#define _UNICODE
#include <windows.h>

#include <initializer_list>

#include "pattern_host.h"

namespace {

constexpr int kLeft = 300, kTop = 200, kWidth = 1000, kHeight = 400;
constexpr int kMosaicLeft = 800, kMosaicTop = 450, kMosaicSize = 5;
constexpr int kLinesLeft = 1100, kLinesRight = 1280, kLinesTop = 440, kLinesBottom = 590;

bool changed = false;
bool changePainted = false;

bool FileThere(const wchar_t* name) { return GetFileAttributesW(name) != INVALID_FILE_ATTRIBUTES; }

void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
  const RECT r{left - kLeft, top - kTop, right - kLeft, bottom - kTop};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void Paint(HDC dc) {
  Fill(dc, kLeft, kTop, kLeft + kWidth, kTop + kHeight, RGB(255, 255, 255));
  Fill(dc, 400, 300, changed ? 650 : 600, 400, RGB(0, 0, 0));
  Fill(dc, 1000, 300, 1100, 400, changed ? RGB(0xC0, 0x30, 0x6A) : RGB(0x12, 0xAB, 0x3F));
  for (int i = 0; i < kMosaicSize; ++i)
    for (int j = 0; j < kMosaicSize; ++j)
      Fill(dc, kMosaicLeft + i, kMosaicTop + j, kMosaicLeft + i + 1, kMosaicTop + j + 1,
           RGB(0x20 + 0x30 * i, 0x20 + 0x30 * j, 0x40));
  for (int x : {1120, 1240}) Fill(dc, x, kLinesTop, x + 1, kLinesBottom + 1, RGB(0, 0, 0));
  for (int y : {470, 560}) Fill(dc, kLinesLeft, y, kLinesRight + 1, y + 1, RGB(0, 0, 0));
}

void NoteChangePainted() {
  if (!changed || changePainted) return;
  changePainted = true;
  HANDLE file =
      CreateFileW(L"next-painted", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

// "next" changes the pattern once.
bool TakeChange() {
  if (changed || !FileThere(L"next")) return false;
  changed = true;
  return true;
}

}  // namespace

int main() {
  return RunPatternWindow(L"ZelkoraPattern", RECT{kLeft, kTop, kLeft + kWidth, kTop + kHeight},
                          {Paint, TakeChange, NoteChangePainted});
}
