#pragma once

#include <optional>

#include "platform/services.h"
#include "platform/twips.h"

namespace zk {

// The loupe's magnified view, in its device pixels: a square of `viewSize`
// pixels whose cells are `cell` pixels wide, one a picture pixel, the
// pointer's pixel in the centre cell. The view keeps its size at every zoom,
// so the cells at its edges may be cut.
struct LoupeCells {
  int viewSize = 0;
  int cell = 1;
  int centreStart = 0;  // the centre cell's first pixel on each axis

  // The picture pixel's offset from the pointer's pixel that a view pixel
  // shows (negative to the left and above).
  int offsetAt(int viewPixel) const;
  // The view pixels [first, last) of the cell that many pixels from the
  // pointer's one, cut to the view.
  int cellStart(int offset) const;
  int cellEnd(int offset) const;
  // The offsets of the first and the last cell that show, at least in part.
  int firstOffset() const { return offsetAt(0); }
  int lastOffset() const { return offsetAt(viewSize - 1); }
};

// The magnified view of `viewSize` pixels at a zoom (2, 4, 8, 16 or 32
// times at 96 dpi): a cell is zoom x viewSize / 168 pixels, rounded, and
// at least one pixel.
LoupeCells LoupeCellsFor(int viewSize, int zoom);

// The screen pixel a pixel of the view shows with the pointer on `pointer`;
// nullopt for a cell beyond the screen's edges.
std::optional<PixelPoint> LoupePixelAt(const LoupeCells& cells, PixelPoint pointer, PixelPoint viewPixel,
                                       int screenWidth, int screenHeight);

// Where the loupe window goes: its top-left corner `gap` pixels right of and
// below the pointer, flipped to the left of and / or above it where it would
// leave the screen, so it never covers the pointer. A flip that would leave
// the screen on the other side too is not made.
PixelPoint LoupePosition(PixelPoint pointer, int loupeWidth, int loupeHeight, int gap, int screenWidth,
                         int screenHeight);

}  // namespace zk
