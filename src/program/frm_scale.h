#pragma once

#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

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
};

}  // namespace zk
