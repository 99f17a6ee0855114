#pragma once

#include <string>
#include <vector>

#include "platform/twips.h"
#include "platform/ui/control.h"

namespace zk::ui {

// A straight stroke from a to b, `width` pixels wide.
struct SketchSegment {
  PixelPoint a, b;
  int width = 1;
  Colour colour = 0;
  friend bool operator==(const SketchSegment&, const SketchSegment&) = default;
};

// An arc of the circle round `centre`, from `startDegrees` (0 points right,
// counter-clockwise as on the screen's y-up view) through `sweepDegrees`;
// 360 draws the whole circle.
struct SketchArc {
  PixelPoint centre;
  int radius = 0;
  double startDegrees = 0;
  double sweepDegrees = 360;
  int width = 1;
  Colour colour = 0;
  friend bool operator==(const SketchArc&, const SketchArc&) = default;
};

// A text on a plate of its own colour: the plate fills `bounds`, the text
// starts `insetPixels` inside it, in the user-interface font scaled by
// `textScale` (the DPI of the monitor it lies on over 96).
struct SketchPlate {
  PixelRect bounds;
  std::string text;  // lines parted by '\n'
  Colour foreColor = 0xFFFFFF;
  Colour plateColor = 0x202020;
  int insetPixels = 3;
  double textScale = 1.0;
  friend bool operator==(const SketchPlate&, const SketchPlate&) = default;
};

// One drawn measurement: its strokes, arcs and plates, drawn in that order,
// plates above. Items are told apart by `id`, so a backend repaints only the
// items that came, went or changed.
struct SketchItem {
  int id = 0;
  std::vector<SketchSegment> segments;
  std::vector<SketchArc> arcs;
  std::vector<SketchPlate> plates;
  friend bool operator==(const SketchItem&, const SketchItem&) = default;
};

// The smallest rectangle holding every pixel the item draws (strokes and arcs
// with their width); empty for an item that draws nothing.
PixelRect BoundsOf(const SketchItem& item);
// The same for one stroke.
PixelRect BoundsOf(const SketchSegment& segment);

// What must be drawn again when the items `before` become `after`: the
// bounds of each item that came, went or changed (both its old and its new
// bounds), told apart by id (items of one id paired in their order). Items
// that stayed as they were cost nothing.
std::vector<PixelRect> SketchDamage(const std::vector<SketchItem>& before,
                                    const std::vector<SketchItem>& after);

struct SketchState {
  std::vector<SketchItem> items;
};

// Drawings in the form's own pixels (0, 0 its top-left corner), above its
// lines and below its text shapes. Takes no mouse input. One painter draws
// them on the screen and into pictures alike.
class Sketch : public ControlWith<SketchState> {
 public:
  Sketch(Form& form, std::string name, int index = -1, Control* container = nullptr);
  ~Sketch() override;

  const std::vector<SketchItem>& items() const { return s_.items; }
  void setItems(std::vector<SketchItem> items) { set(&SketchState::items, std::move(items), Prop::Value); }
};

}  // namespace zk::ui
