#pragma once

#include <optional>
#include <string>

#include "platform/picture.h"
#include "platform/services.h"

namespace zk {

class App;

// The overlay's keys of the picture, with Ctrl held (shift bit 2).
inline constexpr int kKeySavePicture = 0x53;  // Ctrl+S
inline constexpr int kKeyCopyPicture = 0x43;  // Ctrl+C

// What the two commands say when they cannot act.
inline constexpr const char* kPictureNoEncoder =
    "画像を作成できませんでした。Windows イメージング コンポーネント (windowscodecs.dll) を読み込めません。";
inline constexpr const char* kPictureEncodingFailed = "画像を作成できませんでした。";

// The picture can be made: the overlay is open over a picture of its screens.
bool PictureCanBeMade(const App& app);

// The picture of the screen as the overlay took it, untinted, with the kept
// measurements and the markers shown drawn opaque on it, over their box and
// its margin (#808080 where no monitor is). nullopt when it cannot be made.
std::optional<Picture> MakePicture(App& app);
// The same as a PNG file's bytes; nullopt when it cannot be made, and the
// user has been told why where the imaging component failed.
std::optional<std::string> PicturePng(App& app);

// "Zelkora-<yyyymmdd-hhmmss>.png" at that moment.
std::string PictureFileName(const LocalTime& at);
// The PNG put in place of `path` (a temporary file beside it first, so
// that a failure leaves nothing half written); a failure is told.
bool WritePictureFile(App& app, const std::string& path, const std::string& png);

// "画像で保存...": the save dialog in the folder used last, then the file.
void SavePicture(App& app);
// "画像をコピー": the picture on the clipboard, in place of what was there.
void CopyPicture(App& app);
// Runs the command of Ctrl+S or Ctrl+C; false for any other key.
bool RunPictureKey(App& app, int keyCode, int shift);

// Connects the two menu items.
void WirePictureExport(App& app);

}  // namespace zk
