#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/picture.h"
#include "platform/services.h"
#include "program/options.h"

namespace zk {

// The user's choices, persisted in AppData.dat. All zero at program start;
// the start-up restore corrects the values a first run sees.
struct Settings {
  std::uint8_t unitIndex = 0;
  std::uint8_t scaleAlpha = 0;
  std::uint8_t pointColour = 0;
  std::uint8_t rulerColour = 0;
  std::uint8_t scaleColour = 0;
  std::uint8_t pointWidth = 0;
  std::uint8_t rulerShown = 0;
  double hoseiFactor = 0;
  std::int32_t temp1X = 0;
  std::int32_t temp1Y = 0;
  std::int32_t temp2X = 0;
  std::int32_t temp2Y = 0;
  std::uint8_t noClipboardCopy = 0;
  std::uint8_t hoseiGuideDone = 0;
};

// Run-time flags and notice texts; never persisted.
struct AppState {
  std::string appDir;  // always ends in "\"
  std::uint8_t trayIconShown = 0;
  std::int32_t trayRetrySeconds = 0;
  std::uint8_t closing = 0;  // set last in shutdown, never cleared
  std::uint8_t handlerBusy = 0;
  std::uint8_t exitWithoutAsking = 0;
  std::uint8_t trayRightDown = 0;
  std::string noticePage;
  std::string noticeText;
  std::string noticeLog;
  std::uint8_t noticeConfirmed = 0;
};

// The open overlay.
struct ScaleState {
  std::int32_t clickX = 0;
  std::int32_t clickY = 0;
  std::uint8_t clickCount = 0;
  std::uint8_t pointSelected = 0;
  std::uint8_t threePointMode = 0;
  std::uint8_t activeLine = 0;  // 0 none, 1..10 guide line being placed
  std::uint8_t lineClickPhase = 0;
};

// Not one of the shared records: the ruler timer's own bookkeeping, where its
// last tick saw the pointer and for how many ticks since it has not moved.
// Reset whenever the timer starts.
struct PointerRest {
  PixelPoint lastCursor{};
  int stillTicks = 0;
};

// The open overlay's aids to placing precisely: the picture of the screen
// taken as it opened (the loupe, snapping and key C read it; nullptr while
// the overlay is closed) and the loupe's own bookkeeping.
struct PlacementAids {
  std::shared_ptr<const Picture> picture;
  PointerRest loupeRest;
  int wheelRest = 0;         // a part of a wheel notch still to come
  bool menuOpen = false;     // the overlay's popup is up: the loupe keeps away
  bool loupePlaced = false;  // loupeAt holds where the loupe window is
  PixelPoint loupeAt{};
  // The monitor the loupe was last placed on; asked for again when the
  // pointer leaves it or the loupe is placed anew.
  std::optional<Monitor> loupeMonitor;
};

// The screens the overlay covers, in screen pixels: set as it opens and
// when the layout or the choice of screens changes. The picture, the loupe,
// snapping and the ruler keep within them.
// The picture of the measurements, saved as a file.
struct PictureExport {
  // The folder the last one went to in this run; "" before the first.
  std::string lastFolder;
};

struct OverlayScreens {
  std::vector<PixelRect> covered;
  // The choice they were covered for: the options window may make another.
  ScreenChoice choice = ScreenChoice::Primary;
};

}  // namespace zk
