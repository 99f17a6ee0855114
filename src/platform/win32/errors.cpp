#include "platform/win32/errors.h"

#include "platform/win32/text.h"
#include "platform/win32/windows_headers.h"

namespace zk::win32 {

std::wstring ErrorText(unsigned long code) {
  wchar_t* buffer = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text;
  if (n > 0 && buffer) text.assign(buffer, n);
  if (buffer) LocalFree(buffer);
  while (!text.empty() &&
         (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' || text.back() == L'.'))
    text.pop_back();
  if (text.empty()) text = L"unknown error";
  return text + L" (" + std::to_wstring(code) + L")";
}

void ReportFailure(const char* call) {
  const DWORD code = GetLastError();
  const std::wstring message = L"Zelkora: " + Widen(call) + L" failed: " + ErrorText(code) + L"\n";
  OutputDebugStringW(message.c_str());
  SetLastError(code);
}

}  // namespace zk::win32
