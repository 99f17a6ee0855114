#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/http.h"
#include "platform/monitors.h"
#include "platform/picture.h"
#include "platform/twips.h"

namespace zk {

namespace ui {
class Form;
struct SketchItem;
}  // namespace ui

struct ScreenMetrics {
  int widthPx = 0;
  int heightPx = 0;
  double twipsPerPixelX = 15.0;  // 1440 / horizontal DPI
  double twipsPerPixelY = 15.0;  // 1440 / vertical DPI
};

// The primary screen alone, as its metrics give it: the monitor of a
// system that names none.
Monitor PrimaryScreenMonitor(const ScreenMetrics& screen);

// A moment on the system's clock in its local time zone.
struct LocalTime {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

// Why a file could not be read or written.
enum class FileFault {
  None,
  Missing,   // no file of that name, or no such folder
  TooLarge,  // more bytes than the bound asked for
  Locked,    // another program holds it open and shares too little with others
  NoAccess,  // read-only, or not the user's to change
  Full,      // no room left on the disk
  Failed,    // anything else
};

// A whole file, or why it was not read.
struct FileRead {
  FileFault fault = FileFault::None;
  std::string bytes;
};

// What an append finds of the file it adds to, as its open handle shows it.
struct FileEnds {
  std::uint64_t size = 0;  // 0: made now, or empty
  std::string head;        // its first bytes, at most kFileEndBytes
  std::string tail;        // its last bytes, at most kFileEndBytes
};
inline constexpr std::size_t kFileEndBytes = 4096;

// Why an image could not be encoded.
enum class ImageFault {
  None,
  NoEncoder,  // the system's imaging component could not be loaded
  Failed,     // it was there and failed
};

// An image's bytes in a file format, or why there are none.
struct EncodedImage {
  ImageFault fault = ImageFault::None;
  std::string bytes;
};

enum class MessageIcon { Warning, Information, Question };
enum class MessageButtons { Ok, YesNoCancel };

// Message box answers, as the window system numbers them.
enum MessageAnswer : int { kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };

// What the program needs from the system besides windows.
class Services {
 public:
  virtual ~Services() = default;

  // The primary screen.
  virtual ScreenMetrics screen() const = 0;
  // Every monitor, asked anew each time (forms hear of a change through
  // their onDisplayChanged). By default the primary screen alone.
  virtual MonitorList monitors() const;
  // Fills in what the system tells of each monitor of a list monitors()
  // gave: its key, its name and its reported size. The first time slower
  // than monitors() (it may load a system library and read the system's
  // device records); a backend keeps what it read until the layout changes,
  // so asking again is cheap. Asked only where a monitor's identity is
  // wanted. By default nothing.
  virtual void describeMonitors(MonitorList& monitors) const;
  // Cursor position in screen pixels.
  virtual PixelPoint cursorPos() const = 0;
  // How far the pointer may move on each axis, in pixels, with a button
  // held before the press counts as a drag.
  virtual PixelPoint dragDistance() const;
  // Lets pending window events run, then returns.
  virtual void yield() = 0;
  // Sleeps until a window event arrives or at most this long, then lets
  // pending events run as yield does. Loops that retry call this rather
  // than spinning on yield.
  virtual void waitForEvents(int maxMilliseconds) = 0;
  // Modal, titled with the program's name; returns a MessageAnswer.
  virtual int messageBox(const std::string& text, MessageIcon icon, MessageButtons buttons) = 0;
  virtual void beep() = 0;
  // Each step may fail (another program holding the clipboard).
  virtual bool clipboardClear() = 0;
  virtual bool clipboardSetText(const std::string& utf8) = 0;

  // --- files; paths are UTF-8 in the system's own form ---
  // The folder of the program's executable, without a trailing separator
  // unless it is a drive root.
  virtual std::string programFolder() const = 0;
  virtual bool fileExists(const std::string& path) const = 0;
  // The whole file, or nullopt when it cannot be read or holds more than
  // maxBytes. Other programs may hold the file open meanwhile, even for
  // writing or deleting.
  virtual std::optional<std::string> readFileBytes(const std::string& path, std::size_t maxBytes) = 0;
  // A new version goes to a temporary file of its own in the same folder
  // (platform/temporary_file_name.h), is flushed, then takes the old one's
  // place, keeping its attributes; a failure leaves the old file intact. A
  // read-only file is not replaced. Temporary files that earlier writes of
  // the file left behind never stand in the way, and go once a write
  // succeeds.
  virtual bool replaceFileBytes(const std::string& path, const std::string& bytes) = 0;
  // readFileBytes and replaceFileBytes, saying why they failed.
  virtual FileRead readFile(const std::string& path, std::size_t maxBytes) = 0;
  virtual FileFault replaceFile(const std::string& path, const std::string& bytes) = 0;
  // Adds compose(ends) at the end of the file, which is made when missing,
  // and flushes it to the disk before it returns. Opened sharing only
  // reading and deleting, so that no other program writes in between. A
  // failure leaves the file as it was, and removes one it made.
  virtual FileFault appendFile(const std::string& path,
                               const std::function<std::string(const FileEnds&)>& compose) = 0;
  // Gives a file another name; a name that is taken is not replaced.
  virtual FileFault renameFile(const std::string& from, const std::string& to) = 0;

  // --- code page 932, whatever the system's locale ---
  virtual std::optional<std::string> utf8FromCodePage932(const std::string& bytes) const = 0;
  virtual std::optional<std::string> codePage932FromUtf8(const std::string& utf8) const = 0;

  // --- program ---
  // Another copy holds the session's single-instance lock (access denied
  // counts as held). The first call takes the lock when it is free.
  virtual bool anotherCopyRunning() = 0;
  // A variable of the program's environment; nullopt when it is not set.
  virtual std::optional<std::string> environmentVariable(const std::string& name) const;
  // Uniform in [0, 1); the generator is seeded from the clock at first use.
  virtual double randomUnit();
  // The clock now, in local time.
  virtual LocalTime localTime() const;

  // --- network ---
  // A GET within the request's bounds, answered while window events keep
  // running. nullopt when nothing came back: no client, no connection, a
  // time-out, a bound exceeded. A backend without an HTTP client fetches
  // nothing.
  virtual std::optional<HttpResponse> httpGet(const HttpRequest& request);

  // --- the screen beneath ---
  // A picture of the screen, a tile for each of `areas` (screen pixels),
  // once the screen has settled (a menu that has just closed is gone from
  // it), with nothing of the forms that stepped aside. nullopt where the
  // system gives no picture.
  virtual std::optional<Picture> takeScreenPicture(const std::vector<PixelRect>& areas);
  // Leaves a loaded form out of the pictures until it comes back; the model
  // never sees it go. False when it could not: it is then as it was.
  virtual bool stepAside(ui::Form& form);
  // The form as it was before it stepped aside; nothing for one that did not.
  virtual void comeBack(ui::Form& form);

  // --- the picture handed on ---
  // A bitmap of `area` (screen pixels) as one tile: the pixels of `screen`,
  // `outside` where it has none, with `items` drawn opaque over them by the
  // painter that draws forms' sketches; the items' pixel (0, 0) is the
  // screen pixel `itemsOrigin`. nullopt when no bitmap could be made.
  virtual std::optional<Picture> drawPicture(const PictureView& screen, PixelRect area, ScreenPixel outside,
                                             const std::vector<ui::SketchItem>& items,
                                             PixelPoint itemsOrigin);
  // A tile's pixels as a PNG file's bytes, losslessly, through the system's
  // imaging component, loaded when first asked for.
  virtual EncodedImage encodePng(const PictureTile& image);
  // The image on the clipboard as a device-independent bitmap and, when
  // `png` is not empty, beside it as the registered format "PNG",
  // replacing whatever was there. False when the clipboard could not be had.
  virtual bool clipboardSetImage(const PictureTile& image, const std::string& png);
  // The user's own folder for pictures; "" when the system names none.
  virtual std::string picturesFolder() const;
};

}  // namespace zk
