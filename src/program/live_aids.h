#pragma once

#include <memory>
#include <optional>

#include "platform/picture.h"
#include "platform/services.h"
#include "program/records.h"

namespace zk {

// A left press held on the overlay while drag to measure is on: a click
// when it comes up within the drag distance, else a drag.
struct HeldPress {
  PixelPoint at;    // where the button went down
  PixelPoint from;  // where a click there would place: a drag's start
  int shift = 0;    // as the press carried it
  bool dragging = false;
};

// The overlay's live measuring aids' bookkeeping while it is open.
struct LiveAids {
  // Where their timer's last tick saw the pointer.
  PointerRest rest;
  // The gap shows as traced from this pixel of this picture with this
  // tolerance: traced again only when one of them changes.
  bool gapTraced = false;
  PixelPoint gapFrom{};
  std::weak_ptr<const Picture> gapPicture;
  int gapTolerance = 0;
  std::optional<HeldPress> press;
};

}  // namespace zk
