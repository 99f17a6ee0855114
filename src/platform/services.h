#pragma once

#include <string>

namespace zk {

struct ScreenMetrics {
  int widthPx = 0;
  int heightPx = 0;
  double twipsPerPixelX = 15.0;  // 1440 / horizontal DPI
  double twipsPerPixelY = 15.0;  // 1440 / vertical DPI
};

struct PixelPoint {
  int x = 0;
  int y = 0;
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
  // Cursor position in screen pixels.
  virtual PixelPoint cursorPos() const = 0;
  // Lets pending window events run, then returns.
  virtual void yield() = 0;
  // Modal, titled with the program's name; returns a MessageAnswer.
  virtual int messageBox(const std::string& text, MessageIcon icon, MessageButtons buttons) = 0;
  virtual void beep() = 0;
  // Each step may fail (another program holding the clipboard).
  virtual bool clipboardClear() = 0;
  virtual bool clipboardSetText(const std::string& utf8) = 0;
};

}  // namespace zk
