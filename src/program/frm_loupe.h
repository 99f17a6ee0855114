#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/text_shape.h"

namespace zk {

// The loupe beside the pointer: the screen's picture magnified, and a strip
// under it with the pointer's pixel and its colour. Never activated and
// click-through, so the overlay keeps the mouse and the keyboard.
class FrmLoupe : public ui::Form {
 public:
  explicit FrmLoupe(ui::Desktop& desktop);

  // 168 pixels at 96 dpi (15 twips a pixel): in twips it keeps its size at
  // every DPI, in pixels it grows with it.
  static constexpr int kViewTwips = 2520;
  static constexpr int kStripTwips = 300;
  static constexpr ui::Colour kStripColour = 0x202020;
  // Below the strip while the live readout is on: its three lines.
  static constexpr int kLiveStripTwips = 780;

  // Its controls at `scale` times their twips and its texts at `scale`
  // times their size: the monitor's DPI over the primary's, so that the
  // loupe on another monitor is laid out as at its own DPI. Nothing moves
  // for the scale they have, which every load puts back to 1.
  void layOut(double scale);

  ui::PictureBox picView;
  ui::Label lblPlace;     // "X, Y"
  ui::Label lblColour;    // "#RRGGBB"
  ui::TextShape txtLive;  // the live readout, in the strip's colours
  ui::Timer tmrFollow;    // follows the pointer at the ruler's pace

 private:
  void placeControls(double scale);
};

}  // namespace zk
