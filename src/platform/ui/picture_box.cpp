#include "platform/ui/picture_box.h"

#include <algorithm>

namespace zk::ui {

namespace {

int FloorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

int CellAxis::offsetAt(int boxPixel) const { return FloorDiv(boxPixel - origin, cell); }

PictureBoxCells CellsOf(const PictureBoxView& view, int width, int height) {
  const int cell = std::max(1, view.cellSize);
  return {view.source, {width, cell, view.cellOrigin.x}, {height, cell, view.cellOrigin.y}};
}

void CopyShownPixels(const PictureBoxCells& cells, const PictureView& picture, ScreenPixel outside,
                     ScreenPixel* out) {
  const PixelPoint first = cells.first();
  const int columns = std::max(cells.x.count(), 0), rows = cells.y.count();
  for (int row = 0; row < rows; ++row, out += columns)
    picture.readRow(first.x, first.y + row, columns, outside, out);
}

PictureBox::PictureBox(Form& form, std::string name, int index, Control* container)
    : ControlWith(form, ControlKind::PictureBox, std::move(name), index, container) {}

}  // namespace zk::ui
