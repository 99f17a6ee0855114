#include "platform/win32/errors.h"
#include "platform/win32/system.h"
#include "platform/win32/text.h"

namespace zk::win32 {

int ShowMessageBox(const std::string& text, MessageIcon icon, MessageButtons buttons) {
  UINT flags = 0;
  switch (icon) {
    case MessageIcon::Warning:
      flags |= MB_ICONWARNING;
      break;
    case MessageIcon::Information:
      flags |= MB_ICONINFORMATION;
      break;
    case MessageIcon::Question:
      flags |= MB_ICONQUESTION;
      break;
  }
  flags |= buttons == MessageButtons::YesNoCancel ? MB_YESNOCANCEL : MB_OK;
  // Modal to every window of the program, and above the top-most overlay.
  flags |= MB_TASKMODAL | MB_TOPMOST | MB_SETFOREGROUND;
  const int answer = MessageBoxW(nullptr, Widen(text).c_str(), L"Zelkora", flags);
  if (answer != 0) return answer;
  ReportFailure("MessageBoxW");
  // A question nobody saw is not consent.
  return buttons == MessageButtons::Ok ? kAnswerOk : kAnswerCancel;
}

}  // namespace zk::win32
