#pragma once

#include <string>
#include <vector>

#include "platform/twips.h"

namespace zk {

// One monitor of the virtual screen. Screen pixels are physical pixels with
// the origin at the primary monitor's top-left corner: a monitor left of or
// above the primary has negative coordinates.
struct Monitor {
  PixelRect bounds;
  // The part that the taskbar and docked bars leave free.
  PixelRect workArea;
  int dpi = 96;
  bool primary = false;
  // A key naming the monitor itself, the same after a restart, a change of
  // the primary or another port where the system can tell: its maker and
  // model code, then what tells it apart from another of its model. ""
  // where the system says nothing of it.
  std::string key{};
  // The name the user knows it by ("" where the system gives none).
  std::string name{};
  // Its image size as the monitor reports it, in mm; 0 where unknown.
  int widthMm = 0;
  int heightMm = 0;
  friend bool operator==(const Monitor&, const Monitor&) = default;
};

// The system never has none; an empty list stands for "not known".
using MonitorList = std::vector<Monitor>;

// Twips per pixel on a monitor (1440 / its DPI, both axes alike).
double TwipsPerPixelOf(const Monitor& monitor);

bool Contains(const PixelRect& rect, PixelPoint p);
// The smallest rectangle holding both; an empty one counts as none.
PixelRect Union(const PixelRect& a, const PixelRect& b);
// The pixels both hold; empty where they do not meet.
PixelRect Intersection(const PixelRect& a, const PixelRect& b);
PixelRect Moved(const PixelRect& r, PixelPoint by);
// The smallest rectangle holding all of them; empty for none.
PixelRect BoundsOf(const std::vector<PixelRect>& rects);
// The pixel of a non-empty rectangle nearest to p (p itself when inside).
PixelPoint NearestPixelIn(const PixelRect& rect, PixelPoint p);

// The primary monitor: the one marked so, else the first; nullptr for none.
const Monitor* PrimaryMonitor(const MonitorList& monitors);
// The monitor holding p; nullptr when p lies on none.
const Monitor* MonitorAt(const MonitorList& monitors, PixelPoint p);
// The monitor holding p, else the one nearest to it; nullptr for none.
const Monitor* NearestMonitor(const MonitorList& monitors, PixelPoint p);

}  // namespace zk
