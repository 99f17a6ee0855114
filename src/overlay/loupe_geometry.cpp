#include "overlay/loupe_geometry.h"

#include <algorithm>

namespace zk {

namespace {

// The view's width at 96 dpi: 21 picture pixels at 8x.
constexpr int kViewAt96 = 168;

int FloorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

int PlaceOnAxis(int pointer, int size, int gap, int screen) {
  const int after = pointer + gap;
  if (after + size <= screen) return after;
  const int before = pointer - gap - size;
  return before >= 0 ? before : after;
}

}  // namespace

int LoupeCells::offsetAt(int viewPixel) const { return FloorDiv(viewPixel - centreStart, cell); }

int LoupeCells::cellStart(int offset) const { return std::clamp(centreStart + offset * cell, 0, viewSize); }

int LoupeCells::cellEnd(int offset) const {
  return std::clamp(centreStart + (offset + 1) * cell, 0, viewSize);
}

LoupeCells LoupeCellsFor(int viewSize, int zoom) {
  LoupeCells cells;
  cells.viewSize = std::max(viewSize, 1);
  cells.cell = std::max(1, RoundHalfEven(static_cast<double>(zoom) * cells.viewSize / kViewAt96));
  cells.centreStart = (cells.viewSize - cells.cell) / 2;
  return cells;
}

std::optional<PixelPoint> LoupePixelAt(const LoupeCells& cells, PixelPoint pointer, PixelPoint viewPixel,
                                       int screenWidth, int screenHeight) {
  const PixelPoint p{pointer.x + cells.offsetAt(viewPixel.x), pointer.y + cells.offsetAt(viewPixel.y)};
  if (p.x < 0 || p.y < 0 || p.x >= screenWidth || p.y >= screenHeight) return std::nullopt;
  return p;
}

PixelPoint LoupePosition(PixelPoint pointer, int loupeWidth, int loupeHeight, int gap, int screenWidth,
                         int screenHeight) {
  return {PlaceOnAxis(pointer.x, loupeWidth, gap, screenWidth),
          PlaceOnAxis(pointer.y, loupeHeight, gap, screenHeight)};
}

}  // namespace zk
