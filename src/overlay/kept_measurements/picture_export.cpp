#include "overlay/kept_measurements/picture_export.h"

#include <cstdio>
#include <vector>

#include "overlay/kept_measurements/picture_area.h"
#include "overlay/kept_measurements/picture_items.h"
#include "platform/monitors.h"
#include "program/app.h"

namespace zk {

namespace {

// Where the screen picture has nothing: no monitor is there.
constexpr ScreenPixel kNoMonitorGrey = 0x808080;

// The folder a chosen path lies in; a drive root keeps its separator.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  if (slash == std::string::npos) return {};
  const bool driveRoot = slash == 2 && path[1] == ':';
  return path.substr(0, slash == 0 || driveRoot ? slash + 1 : slash);
}

std::string WhyNotSaved(FileFault fault) {
  switch (fault) {
    case FileFault::Full:
      return "ディスクの空き容量が足りません。";
    case FileFault::NoAccess:
      return "その場所に書き込む権限がないか、同じ名前のフォルダーがあります。";
    case FileFault::Locked:
      return "ほかのプログラムがそのファイルを使用しています。";
    case FileFault::Missing:
      return "保存先のフォルダーがありません。";
    default:
      return {};
  }
}

// The PNG of an image, or nullopt once the user has been told why not.
std::optional<std::string> EncodedOrTold(App& app, const PictureTile& image) {
  EncodedImage png = app.services.encodePng(image);
  if (png.fault == ImageFault::None) return std::move(png.bytes);
  app.showMessage(png.fault == ImageFault::NoEncoder ? kPictureNoEncoder : kPictureEncodingFailed,
                  MessageIcon::Warning);
  return std::nullopt;
}

}  // namespace

bool PictureCanBeMade(const App& app) {
  const auto& picture = app.placementAids.picture;
  return app.frmScale.loaded() && picture && !picture->empty();
}

std::optional<Picture> MakePicture(App& app) {
  if (!PictureCanBeMade(app)) return std::nullopt;
  const PixelPoint origin = app.frmScale.origin();
  const std::vector<ui::SketchItem> items = PictureItems(app);
  std::vector<PixelRect> drawn;
  drawn.reserve(items.size());
  for (const ui::SketchItem& item : items) drawn.push_back(Moved(ui::BoundsOf(item), origin));
  const PixelRect area = PictureArea(app.overlayScreens.covered, drawn);
  if (area.empty()) return std::nullopt;
  std::optional<Picture> picture =
      app.services.drawPicture(app.placementAids.picture->view(), area, kNoMonitorGrey, items, origin);
  if (!picture || picture->tiles().size() != 1) return std::nullopt;
  return picture;
}

std::optional<std::string> PicturePng(App& app) {
  const std::optional<Picture> picture = MakePicture(app);
  if (!picture) {
    app.services.beep();
    return std::nullopt;
  }
  return EncodedOrTold(app, picture->tiles().front());
}

std::string PictureFileName(const LocalTime& at) {
  char name[64];
  std::snprintf(name, sizeof name, "Zelkora-%04d%02d%02d-%02d%02d%02d.png", at.year, at.month, at.day,
                at.hour, at.minute, at.second);
  return name;
}

bool WritePictureFile(App& app, const std::string& path, const std::string& png) {
  const FileFault fault = app.services.replaceFile(path, png);
  if (fault == FileFault::None) return true;
  std::string text = "画像を保存できませんでした。\n" + path;
  if (const std::string why = WhyNotSaved(fault); !why.empty()) text += "\n" + why;
  app.showMessage(text, MessageIcon::Warning);
  return false;
}

void SavePicture(App& app) {
  // The picture is of the moment of the command, not of after the dialog.
  const std::optional<std::string> png = PicturePng(app);
  if (!png) return;
  SaveFileRequest request;
  request.title = "画像で保存";
  request.fileName = PictureFileName(app.services.localTime());
  request.folder =
      app.pictureExport.lastFolder.empty() ? app.services.picturesFolder() : app.pictureExport.lastFolder;
  request.filterName = "PNG 画像 (*.png)";
  request.pattern = "*.png";
  request.defaultExtension = "png";
  std::optional<std::string> path;
  {
    const ModalShown shown(app);
    path = app.desktop.windows().chooseSaveFile(&app.frmScale, request);
  }
  if (!path) return;
  // The folder chosen is the next dialog's, even where the write failed:
  // the user may free room or mend the access and try again there.
  app.pictureExport.lastFolder = FolderOf(*path);
  WritePictureFile(app, *path, *png);
}

void CopyPicture(App& app) {
  std::optional<Picture> picture = MakePicture(app);
  if (!picture) {
    app.services.beep();
    return;
  }
  const PictureTile& image = picture->tiles().front();
  const std::optional<std::string> png = EncodedOrTold(app, image);
  if (!png) return;
  // A clipboard another program holds is left as it is, as a result's text is.
  app.services.clipboardSetImage(image, *png);
}

bool RunPictureKey(App& app, int keyCode, int shift) {
  if (!(shift & ui::kCtrlKey) || (shift & ui::kAltKey)) return false;
  switch (keyCode) {
    case kKeySavePicture:
      SavePicture(app);
      return true;
    case kKeyCopyPicture:
      CopyPicture(app);
      return true;
    default:
      return false;
  }
}

void WirePictureExport(App& app) {
  app.frmMnu.mnuSavePicture.onClick = [&app] { SavePicture(app); };
  app.frmMnu.mnuCopyPicture.onClick = [&app] { CopyPicture(app); };
}

}  // namespace zk
