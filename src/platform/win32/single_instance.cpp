#include "platform/win32/errors.h"
#include "platform/win32/system.h"

namespace zk::win32 {

SingleInstanceLock::~SingleInstanceLock() {
  if (mutex_) CloseHandle(mutex_);
}

bool SingleInstanceLock::anotherCopyRunning() {
  if (answer_) return *answer_;
  HANDLE mutex = CreateMutexW(nullptr, FALSE, L"Local\\Zelkora.SingleInstance");
  const DWORD error = GetLastError();
  if (!mutex) {
    // Another user's copy in this session made it with rights we lack.
    answer_ = error == ERROR_ACCESS_DENIED;
    if (!*answer_) ReportFailure("CreateMutexW");
    return *answer_;
  }
  if (error == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    answer_ = true;
    return true;
  }
  mutex_ = mutex;
  answer_ = false;
  return false;
}

}  // namespace zk::win32
