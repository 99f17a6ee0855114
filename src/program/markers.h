#pragma once

#include "platform/services.h"
#include "platform/ui/control.h"

namespace zk {

class App;
class FrmScale;

// A point on the screen in twips, as markers and measurements hold it.
struct TwipPoint {
  float x = 0;
  float y = 0;
};

// The screen pixel of a point in screen twips (the primary's factor).
PixelPoint ScreenPixelOf(const ScreenMetrics& screen, TwipPoint p);

// The three distances between two points: straight, along X, along Y.
enum class DistanceKind { Straight, Horizontal, Vertical };

// Marker i is a 600-twip cross centred on its point; the bars are the only
// record of where it is.
void PlaceMarker(FrmScale& scale, int i, float x, float y);
// Read back as (lx(i).X1 + 300, lx(i).Y1), in single precision.
TwipPoint MarkerPoint(const FrmScale& scale, int i);
bool MarkerShown(const FrmScale& scale, int i);
void ShowMarker(FrmScale& scale, int i, bool shown);
void ColourMarker(FrmScale& scale, int i, ui::Colour colour);
bool MarkerSelected(const FrmScale& scale, int i);

// The face of the main window's point-colour button Option2(index), which
// shows palette entry index (yellow past the last button).
ui::Colour PointButtonColour(const App& app, int index);
// The colour markers take back after selection: Option2(pointColour).
ui::Colour PointColour(const App& app);

}  // namespace zk
