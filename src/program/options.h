#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/hot_key.h"
#include "program/monitor_factors.h"

namespace zk {

// Ctrl+Alt+M, the accelerator of "スケールを起動(&M)" held with Ctrl and Alt.
inline constexpr HotKey kDefaultOverlayHotKey{kHotKeyCtrl | kHotKeyAlt, 'M'};

// The values a setting of whole numbers takes, both ends included.
struct OptionRange {
  int min;
  int max;
};
inline constexpr OptionRange kSnapToleranceRange{0, 255};
inline constexpr OptionRange kSnapRadiusRange{1, 64};
// The loupe's magnifications, smallest first.
inline constexpr int kLoupeZoomSteps[] = {2, 4, 8, 16, 32};

// The screens the overlay covers: the primary, the monitor the pointer is
// on when it opens, or every monitor.
enum class ScreenChoice : std::uint8_t { Primary, Pointer, All };

// The logical pixel (1/96 of a logical inch) beside the physical one: not
// listed, listed after Pixel, or listed and the row preselected in place of
// the main window's unit.
enum class LogicalPixels : std::uint8_t { Hidden, Listed, Preselected };

// A template for what the clipboard gets, and the two the options window
// offers under a name of its own.
struct CopyFormatPreset {
  const char* name;
  const char* single;     // CopyFormat
  const char* rectangle;  // CopyFormatRect
};
// The first is the program's own: the entry's text as listed.
inline constexpr CopyFormatPreset kCopyFormatPresets[] = {
    {"既定", "", ""},
    {"数値のみ", "{value}", "{w} × {h}"},
    {"CSS", "{value}px", "width: {w}px; height: {h}px;"},
};

// What a template gives for the last result (an example before there is
// one), and the fields of it that stay as written.
struct CopyFormatPreview {
  std::string sample;
  std::vector<std::string> keptAsWritten;
};

// The settings that AppData.dat has no field for, kept in Options.ini beside
// the exe. Every one starts at its default, and a file that lacks a key or
// gives it a value out of range leaves that default.
struct Options {
  bool loupeShown = false;
  int loupeZoom = 8;  // one of kLoupeZoomSteps
  bool snapToEdges = false;
  int snapTolerance = 32;  // kSnapToleranceRange
  int snapRadius = 8;      // kSnapRadiusRange, pixels
  // The overlay's hot key; nullopt: none.
  std::optional<HotKey> hotKey = kDefaultOverlayHotKey;
  // The HotKey value as it stands when it names no combination: the
  // default is used, and the user's value is written back to be mended.
  std::optional<std::string> hotKeyUnread;
  // The live measuring aids of the overlay, each off until turned on.
  bool liveReadout = false;    // the distance beside the pointer before the click
  bool dragToMeasure = false;  // a drag places both points and measures
  bool gapTrace = false;       // the gap under the pointer traced to its edges
  ScreenChoice screens = ScreenChoice::Primary;
  LogicalPixels logicalPixels = LogicalPixels::Hidden;
  // What the clipboard gets for a result of one value; empty: its entry.
  std::string copyFormat;
  // And for a rectangle.
  std::string copyFormatRect;
  // Monitors with a calibration factor of their own, connected now or not.
  MonitorFactors monitorFactors;
  friend bool operator==(const Options&, const Options&) = default;
};

}  // namespace zk
