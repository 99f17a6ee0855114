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
  const int columns = cells.x.count(), rows = cells.y.count();
  // The columns that lie on the picture, the same in every row.
  const int from = std::clamp(-first.x, 0, std::max(columns, 0));
  const int to = std::clamp(picture.width() - first.x, from, std::max(columns, 0));
  for (int row = 0; row < rows; ++row) {
    const int y = first.y + row;
    if (y < 0 || y >= picture.height()) {
      out = std::fill_n(out, columns, outside);
      continue;
    }
    out = std::fill_n(out, from, outside);
    // The unused byte is no colour.
    for (int column = from; column < to; ++column) *out++ = picture.at(first.x + column, y) & 0xFFFFFFu;
    out = std::fill_n(out, columns - to, outside);
  }
}

PictureBox::PictureBox(Form& form, std::string name, int index, Control* container)
    : ControlWith(form, ControlKind::PictureBox, std::move(name), index, container) {}

}  // namespace zk::ui
