/*
 * Sizes and centres the loupe's magnified cells and places its window beside the pointer, treating
 * each axis on its own.
 */
#include "overlay/placement_aids/loupe_geometry.h"

#include <algorithm>

#include "overlay/placement_aids/loupe_zoom.h"
#include "platform/twips.h"

namespace zk {

namespace {

// The view's width at 96 dpi: 21 picture pixels at 8x.
constexpr int kViewAt96 = 168;

int PlaceOnAxis(int pointer, int size, int gap, int first, int end) {
  const int after = pointer + gap;
  // With pointer 1900, gap 24, size 168 and a monitor 0..1920, 1924 + 168 passes the end, so 1900
  // - 24 - 168 = 1708 is taken.
  if (after + size <= end) return after;
  const int before = pointer - gap - size;
  return before >= first ? before : after;
}

}  // namespace

ui::CellAxis LoupeCellsFor(int viewSize, int zoom) {
  ui::CellAxis cells;
  cells.size = std::max(viewSize, 1);
  // A view of 252 pixels at zoom 8 gives cells of 8 * 252 / 168 = 12, the centre one starting at
  // (252 - 12) / 2 = 120.
  cells.cell = std::max(1, RoundHalfEven(static_cast<double>(zoom) * cells.size / kViewAt96));
  cells.origin = (cells.size - cells.cell) / 2;
  return cells;
}

ui::PictureBoxView LoupeCellsView(PixelPoint pointer, int viewSize, int zoom) {
  const ui::CellAxis cells = LoupeCellsFor(viewSize, zoom);
  ui::PictureBoxView view;
  view.source = pointer;
  view.cellOrigin = {cells.origin, cells.origin};
  view.cellSize = cells.cell;
  view.grid = zoom >= kLoupeGridFromZoom;
  return view;
}

PixelPoint LoupePosition(PixelPoint pointer, int loupeWidth, int loupeHeight, int gap,
                         const PixelRect& monitor) {
  return {PlaceOnAxis(pointer.x, loupeWidth, gap, monitor.left, monitor.right),
          PlaceOnAxis(pointer.y, loupeHeight, gap, monitor.top, monitor.bottom)};
}

}  // namespace zk
