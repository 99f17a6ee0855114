#pragma once

#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/sketch.h"
#include "platform/ui/text_shape.h"

namespace zk {

// The full-screen translucent measuring surface. Marker i is the pair
// lx[i] (horizontal bar) and ly[i] (vertical bar); guide line n is ln[n-1].
class FrmScale : public ui::Form {
 public:
  explicit FrmScale(ui::Desktop& desktop);

  static constexpr int kMarkers = 4;
  // Kept: ln[10] exists and is never used; the guide lines are ln[0]..ln[9].
  static constexpr int kGuideLines = 11;

  ui::ControlArray<ui::Line> lx;
  ui::ControlArray<ui::Line> ly;
  ui::ControlArray<ui::Line> ln;
  ui::Line LineX;
  ui::Line LineY;
  ui::Timer Timer1;  // moves the ruler

  // The live measuring aids. Text shapes are drawn above every line.
  static constexpr int kGapEnds = 4;  // left, right, top, bottom
  // The plates' margin round their text: 3 pixels at 96 dpi.
  static constexpr int kPlateInsetTwips = 45;
  ui::Line lnGapRow;                    // the gap traced along the pointer's row
  ui::Line lnGapColumn;                 // and along its column
  ui::ControlArray<ui::Line> lnGapEnd;  // a tick across each end of the spans
  ui::TextShape txtGapRow;              // the row's span, measured
  ui::TextShape txtGapColumn;
  ui::TextShape txtLive;  // the live readout beside the pointer
  ui::Line lnDrag;        // a drag's line from where it started to the pointer
  ui::Timer tmrLive;      // follows the pointer for the live aids

  // The measurements kept on the screen, in the form's pixels.
  ui::Sketch skKept;
};

}  // namespace zk
