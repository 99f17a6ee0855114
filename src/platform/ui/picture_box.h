#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/picture.h"
#include "platform/services.h"
#include "platform/ui/control.h"

namespace zk::ui {

// A line drawn over a picture box's picture, in picture pixels: it covers the
// pixels the same line covers on the screen.
struct PictureLine {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int width = 1;  // pixels
  Colour colour = 0;
  friend bool operator==(const PictureLine&, const PictureLine&) = default;
};

// Which part of the picture a picture box shows, and how: picture pixel
// `source` fills the cell that starts at `cellOrigin` (the box's own pixels),
// every picture pixel a square cell of `cellSize` pixels, cells running on to
// every edge of the box.
struct PictureBoxView {
  PixelPoint source;
  PixelPoint cellOrigin;
  int cellSize = 1;
  // One-pixel lines parting the cells, on each cell's first row and column.
  bool grid = false;
  // A one-pixel frame around what shows of source's cell, in this colour.
  std::optional<Colour> sourceOutline;
  std::vector<PictureLine> lines;
  friend bool operator==(const PictureBoxView&, const PictureBoxView&) = default;
};

// One axis of a picture box's cells, in the box's own pixels: `size` pixels,
// cells of `cell` pixels, the source pixel's cell starting at `origin`, and
// cells running on to both edges, where they may be cut.
struct CellAxis {
  int size = 0;
  int cell = 1;
  int origin = 0;

  // The picture pixel's offset from the source pixel that a box pixel shows
  // (negative to the left and above).
  int offsetAt(int boxPixel) const;
  // The box pixels [start, end) of the cell that many pixels from the
  // source's; a cut cell reaches beyond the box.
  int cellStart(int offset) const { return origin + offset * cell; }
  int cellEnd(int offset) const { return cellStart(offset + 1); }
  // The offsets of the first and the last cell that show, at least in part.
  int firstOffset() const { return offsetAt(0); }
  int lastOffset() const { return offsetAt(size - 1); }
  int count() const { return lastOffset() - firstOffset() + 1; }
};

// Where a view puts its cells in a box of its size: what every backend draws.
struct PictureBoxCells {
  PixelPoint source;
  CellAxis x, y;

  // The picture pixel a box pixel shows; it may lie beyond the picture.
  PixelPoint pixelAt(PixelPoint boxPixel) const {
    return {source.x + x.offsetAt(boxPixel.x), source.y + y.offsetAt(boxPixel.y)};
  }
  // The picture pixel of the top-left cell that shows.
  PixelPoint first() const { return {source.x + x.firstOffset(), source.y + y.firstOffset()}; }
};

PictureBoxCells CellsOf(const PictureBoxView& view, int width, int height);

// The picture pixels whose cells show, row by row from cells.first(),
// x.count() a row, y.count() rows, as 0x00RRGGBB: the picture's own, or
// `outside` on no tile of it (beyond its edges, between its screens).
// `out` holds that many.
void CopyShownPixels(const PictureBoxCells& cells, const PictureView& picture, ScreenPixel outside,
                     ScreenPixel* out);

struct PictureBoxState {
  std::shared_ptr<const Picture> picture;
  PictureBoxView view;
  Colour outsideColour = 0x808080;  // cells beyond the picture's edges
  Colour gridColour = 0xC0C0C0;
};

// Shows a part of a picture scaled up, drawn by its form. Each setter that
// changes something repaints the box once.
class PictureBox : public ControlWith<PictureBoxState> {
 public:
  PictureBox(Form& form, std::string name, int index = -1, Control* container = nullptr);

  // Shared with its owner; the box lets go of it with setPicture(nullptr).
  const std::shared_ptr<const Picture>& picture() const { return s_.picture; }
  void setPicture(std::shared_ptr<const Picture> picture) {
    set(&PictureBoxState::picture, std::move(picture), Prop::Value);
  }
  const PictureBoxView& view() const { return s_.view; }
  void setView(PictureBoxView view) { set(&PictureBoxState::view, std::move(view), Prop::Value); }
  Colour outsideColour() const { return s_.outsideColour; }
  void setOutsideColour(Colour c) { set(&PictureBoxState::outsideColour, c, Prop::Colours); }
  Colour gridColour() const { return s_.gridColour; }
  void setGridColour(Colour c) { set(&PictureBoxState::gridColour, c, Prop::Colours); }
};

}  // namespace zk::ui
