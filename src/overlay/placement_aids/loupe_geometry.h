#pragma once

#include "platform/services.h"
#include "platform/ui/picture_box.h"

namespace zk {

// The loupe's magnified view on each axis, in its device pixels: `viewSize`
// pixels whose cells are zoom x viewSize / 168 pixels (2, 4, 8, 16 or 32
// times at 96 dpi), rounded and at least one pixel, one a picture pixel, the
// pointer's pixel in the centre cell. The view keeps its size at every zoom,
// so the cells at its edges may be cut.
ui::CellAxis LoupeCellsFor(int viewSize, int zoom);
// The loupe's view of those cells with the pointer on `pointer`, parted by
// a grid from kLoupeGridFromZoom up; without outline or lines.
ui::PictureBoxView LoupeCellsView(PixelPoint pointer, int viewSize, int zoom);

// Where the loupe window goes: its top-left corner `gap` pixels right of and
// below the pointer, flipped to the left of and / or above it where it would
// leave `monitor` (the pointer's), so it never covers the pointer. A flip
// that would leave the monitor on the other side too is not made.
PixelPoint LoupePosition(PixelPoint pointer, int loupeWidth, int loupeHeight, int gap,
                         const PixelRect& monitor);

}  // namespace zk
