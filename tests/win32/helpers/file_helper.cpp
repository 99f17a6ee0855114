// A second process for the stored-data tests; it signals the named event
// once it is under way and then runs until it is ended.
//
//   zelkora_file_helper hold PATH EVENT
//       opens PATH without sharing and keeps it open;
//   zelkora_file_helper share PATH EVENT
//       opens PATH for reading, writing and deleting, sharing all three, as
//       a virus scanner or an editor does, and keeps it open;
//   zelkora_file_helper rewrite PATH EVENT HEX-A HEX-B REPLACED
//       replaces PATH with the bytes A, B, A, ... as the program does, each
//       given in hex, so a file in any code page can be written; releases
//       the semaphore REPLACED once each replace is done.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/win32/system.h"
#include "platform/win32/text.h"
#include "platform/win32/windows_headers.h"

namespace {

std::vector<std::wstring> Arguments() {
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> args(argv, argv + count);
  LocalFree(argv);
  return args;
}

std::string BytesOfHex(const std::wstring& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(std::wstring(hex, i, 2), nullptr, 16));
  return bytes;
}

bool Signal(const std::wstring& name) {
  HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, name.c_str());
  if (!event) return false;
  const bool ok = SetEvent(event) != 0;
  CloseHandle(event);
  return ok;
}

}  // namespace

int main() {
  const std::vector<std::wstring> args = Arguments();
  if (args.size() == 4 && (args[1] == L"hold" || args[1] == L"share")) {
    const DWORD share = args[1] == L"share" ? FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE : 0;
    HANDLE file = CreateFileW(args[2].c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, share, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE || !Signal(args[3])) return 2;
    Sleep(INFINITE);
  }
  if (args.size() == 7 && args[1] == L"rewrite") {
    const std::string path = zk::win32::Narrow(args[2]);
    const std::string texts[] = {BytesOfHex(args[4]), BytesOfHex(args[5])};
    HANDLE replaced = OpenSemaphoreW(SEMAPHORE_MODIFY_STATE, FALSE, args[6].c_str());
    if (!replaced || !Signal(args[3])) return 2;
    for (unsigned n = 0;; ++n)
      if (!zk::win32::ReplaceFileBytes(path, texts[n % 2]) || !ReleaseSemaphore(replaced, 1, nullptr))
        return 3;
  }
  return 1;
}
